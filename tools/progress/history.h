// The history of games that the driver keeps (history.csv in the user's
// data folder): one line per certificate, with a header line.
//   date,time,first_name,last_name,game,score,possible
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
};

struct History {
  std::vector<Game> games;  // in the order played
  int skipped_lines = 0;    // lines that are not a game
  // What else was wrong, a line each: "FILE, line N: ..." (text that is not
  // UTF-8, a last line cut short), or that only the file's start was read.
  std::vector<std::string> notes;
};

// The first line of a history file, without its line end.
inline constexpr char kHistoryHeader[] = "date,time,first_name,last_name,game,score,possible";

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

}  // namespace progress
