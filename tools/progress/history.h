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
};

// The first line of a history file, without its line end.
inline constexpr char kHistoryHeader[] = "date,time,first_name,last_name,game,score,possible";

// A game as its line of the history, without the line end: a field that
// holds a comma or a quote is quoted, with its quotes doubled.
std::string FormatGame(const Game& game);

// False with one line in *error when the file cannot be read.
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
