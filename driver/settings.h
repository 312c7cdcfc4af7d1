// The driver's settings: the command line, the settings file and the
// environment, in that order of reading; the variable beats the option, the
// option beats the file, the file beats the default. Anything that cannot
// be used is one line (without "wordskills: ") and exit status 2.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "games_list.h"

namespace driver {

enum class Action { kPlay, kProgress, kWords, kCheckWords, kHelp, kVersion };

struct Settings {
  Action action = Action::kPlay;
  std::string fullscreen;      // "yes", "no", or "" for the saved state
  std::string mute;            // the same
  std::string voice;           // "on", "off", or "" for the programs' own (on)
  std::string printer;         // "default" or a destination as written
  std::string paper;           // "a4", "letter", or "" for the locale's
  std::string home;            // $HOME
  std::string config_home;     // $XDG_CONFIG_HOME, else ~/.config
  std::string progress_child;  // --progress NAME: that child's report only
  std::string since;           // --since DATE, --until DATE: the report's days
  std::string until;
  std::vector<std::string> class_files;  // --progress --class FILE...
  bool print_report = false;             // --progress --print: to the printer too
  std::string words_game;                // --words GAME
  std::string check_words;               // --check-words FILE
  std::string intro;                     // "short", or "" for the whole intro
  // The word list chosen for each game of the list of games ("compound
  // words = week3", --compound-words week3), "" for the usual.
  std::string lists[games_list::kGameCount];
};

// The environment as getenv gives it: null for a variable that is not set.
using Environment = std::function<const char*(const char* name)>;

// Reads the command line (without the program's name), then for a run or a
// report the settings file and the variables. False with *error on the
// first thing that cannot be used. --help and --version need no home.
bool ReadSettings(const std::vector<std::string>& args, const Environment& environment,
                  Settings* settings, std::string* error);

// The settings file's path: $XDG_CONFIG_HOME/wordskills/settings.
std::string SettingsFilePath(const Settings& settings);

// What --help prints.
extern const char kUsage[];

}  // namespace driver
