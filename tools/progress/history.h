// The history of games that the driver keeps (history.csv in the user's
// data folder): one line per game finished or ended, under two header lines,
// the form's version and the names of the columns:
//   # Word Skills history, version 2
//   date,time,first_name,last_name,game,level,words_chosen,words_played,
//     first_try,second_try,score,possible,seconds,ended_early,missed
// (one line). `missed` holds the words missed, between ";". Lines of the
// first form, before levels were kept, have only
//   date,time,first_name,last_name,game,score,possible
// and are read as games of an unknown level; a file may hold both.
#pragma once

#include <string>
#include <vector>

namespace progress {

struct Game {
  std::string date;  // YYYY-MM-DD
  std::string time;  // HH:MM:SS
  std::string first_name;
  std::string last_name;
  std::string title;
  int score = 0;
  int possible = 0;
  // The rest is unknown (-1) in a line of the first form.
  int level = -1;  // 1-3; 0 when the game ended before a level was chosen
  int words_chosen = -1;
  int words_played = -1;
  int first_try = -1;  // words right at the first try
  int second_try = -1;
  int seconds = -1;
  bool ended_early = false;
  std::vector<std::string> missed;
};

// A game of a line of the first form: no level, no words.
inline bool LevelKnown(const Game& game) {
  return game.level >= 0;
}

struct History {
  std::vector<Game> games;  // in the order played
  int skipped_lines = 0;    // lines that are not a game
  // What else was wrong, a line each: "FILE, line N: ..." (text that is not
  // UTF-8, a last line cut short), or that only the file's start was read.
  std::vector<std::string> notes;
};

// The header lines of a new history file, with their line ends.
inline constexpr char kHistoryHeader[] =
    "# Word Skills history, version 2\n"
    "date,time,first_name,last_name,game,level,words_chosen,words_played,first_try,second_try,"
    "score,possible,seconds,ended_early,missed\n";

// A game as its line of the history, without the line end: a field that
// holds a comma or a quote is quoted, with its quotes doubled, and one that
// a spreadsheet would run as a formula (=, +, -, @ or a tab first) starts
// with an apostrophe, which ReadHistory takes off again.
std::string FormatGame(const Game& game);

// False with one line in *error when the file cannot be read or is no
// regular file. Lines are read to 64 KB each, the file to its first 64 MB;
// bytes that are not UTF-8 become U+FFFD.
bool ReadHistory(const std::string& path, History* history, std::string* error);

// The children in the order they first played: "First Last".
std::vector<std::string> Children(const History& history);
std::string ChildOf(const Game& game);

// A child's name as words of a file name: its letters, digits, blanks, '-'
// and '_' (nothing that could lead into another folder).
std::string FileWords(const std::string& name);

// The score as a percentage of the possible score; -1 when nothing was possible.
int Percent(const Game& game);
// The words right at the first try as a percentage of the words played; -1
// when that is unknown or no word was played.
int FirstTryPercent(const Game& game);

}  // namespace progress
