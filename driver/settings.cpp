/*
 * Gathers the settings of a run from the command line, the settings file and the environment, and
 * merges them into one Settings. ReadSettings drives it: the options are read first, then the
 * file, whose place depends on HOME and XDG_CONFIG_HOME, then the variables. Each source fills a
 * Chosen of its own with checked values, where an empty string means not given, and the merge
 * takes the first that is set. The first bad value ends the reading with false and a message in
 * *error.
 */
#include "driver/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>

#include "driver/folders.h"
#include "driver/word_lists.h"

namespace driver {

// The names and the order of precedence told here are carried out by ReadOptions, ReadFile and the
// FirstSet calls in ReadSettings, so a change there needs one here. The games after GAME are
// written out by hand, while the code takes them from games_list::kGames.
const char kUsage[] = R"(Usage: wordskills [OPTION]...
Word games for children with Old Zover: name entry, a menu of games, a
certificate for each game that can be printed.

  --fullscreen      start in full screen (F11 switches)
  --window          start in a window
  --mute            start with the sound off (F12 switches)
  --voice           Old Zover reads the texts aloud (the default)
  --no-voice        no voice, only the screen and the speaker's tones
  --printer DEST    where printouts go: "default" (a PDF in the documents
                    folder, also sent to the default printer), a file,
                    |COMMAND, png:FILE, pdf:FILE or pdf|COMMAND
  --paper a4|letter the paper of PDF printouts (default: the locale's)
  --progress [NAME] write a progress report (PDF) for each child who has
                    played (or for the child NAME, "First Last"), into
                    the documents folder
    --since DATE    only the games from DATE (YYYY-MM-DD) on
    --until DATE    only the games up to DATE
    --class FILE... one page for a class: a row per child of the
                    history files FILE... (the week up to --until)
    --print         send the pages to the default printer too
  --GAME-words NAME play the word list NAME.txt (GAME: abc,
                    compound)
  --words GAME      copy the game's word list to your folder to edit
  --check-words FILE  say what is wrong with a word list
  --help            show this and end
  --version         show the version and end

Settings are read from ~/.config/wordskills/settings, one "name = value"
a line (fullscreen, mute, voice, printer, paper, intro, GAME words); an
option beats the file, and the variables WORDSKILLS_FULLSCREEN,
WORDSKILLS_MUTE, WORDSKILLS_VOICE, WORDSKILLS_PRINTER and WORDSKILLS_PAPER
beat both. "man wordskills" tells more.
)";

namespace {

// Each check returns false with *error naming `where` the value came from.

// yes or no for the words a person may write.
bool YesNo(const std::string& value, std::string* out) {
  // The match is exact: "YES" is taken, "True" is not. The comma expression sets *out and returns
  // true; with no match *out keeps what it had.
  for (const char* word : {"yes", "Yes", "YES", "on", "true", "1"}) {
    if (value == word) return *out = "yes", true;
  }
  for (const char* word : {"no", "No", "NO", "off", "false", "0"}) {
    if (value == word) return *out = "no", true;
  }
  return false;
}

// on or off, from the same words.
bool OnOff(const std::string& value, std::string* out) {
  std::string yes_no;
  if (!YesNo(value, &yes_no)) return false;
  *out = yes_no == "yes" ? "on" : "off";
  return true;
}

// Other spellings are brought to the two words "a4" and "letter", so later code has only those to
// compare.
bool CheckPaper(const std::string& where, const std::string& value, std::string* out,
                std::string* error) {
  if (value == "a4" || value == "A4") return *out = "a4", true;
  if (value == "letter" || value == "Letter" || value == "LETTER") return *out = "letter", true;
  *error = where + ": the paper is a4 or letter, not \"" + value + "\"";
  return false;
}

bool CheckPrinter(const std::string& where, const std::string& value, std::string* out,
                  std::string* error) {
  // An empty destination has to be refused here, because further on an empty string means that the
  // source gave no printer.
  if (value.empty()) {
    *error = where + ": no printer destination given";
    return false;
  }
  // Only the prefix standing alone is refused: "pdf:" fails, "pdf:out.pdf" passes. Whether the
  // file or command can be used is not tested.
  for (const char* bare : {"|", "pdf|", "png:", "pdf:", "print:"}) {
    if (value == bare) {
      *error = where + ": \"" + value + "\" names no command or file";
      return false;
    }
  }
  *out = value;
  return true;
}

// Unlike std::isspace this does not depend on the locale and takes negative char values as they
// are. '\r' is among the spaces, so a file with CRLF line ends reads the same.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Text of nothing but spaces gives "": the first loop runs to the end and leaves the second
// nothing to do.
std::string Trim(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// What one source gave; ReadSettings keeps one each for the options, the file and the variables.
// An empty string means not given, so a check must not store one as a valid value. `intro` is
// filled from the file alone, and `lists`, indexed like games_list::kGames, from the options and
// the file.
struct Chosen {
  std::string fullscreen, mute, voice, printer, paper, intro;
  std::string lists[games_list::kGameCount];
};

// The game whose "GAME words" setting (or --GAME-words option) `name` is;
// -1 for none.
int ListSettingOf(const std::string& name, const std::string& tail) {
  // The tail tells the two spellings apart: "abc-words" with "-words" from an option, "abc words"
  // with " words" from the file. The whole name must match, and the index found also serves for
  // Chosen::lists.
  for (int i = 0; i < games_list::kGameCount; ++i) {
    if (name == ShortName(games_list::kGames[i]) + tail) return i;
  }
  return -1;
}

bool CheckIntro(const std::string& where, const std::string& value, std::string* out,
                std::string* error) {
  if (value == "short" || value == "long") return *out = value, true;
  *error = where + ": the intro is short or long, not \"" + value + "\"";
  return false;
}

// The value of an option that needs one: the next argument, which must not
// be another option.
bool OptionValue(const std::vector<std::string>& args, std::size_t* i, std::string* value,
                 std::string* error) {
  const std::string& option = args[*i];
  // rfind with position 0 tests for a prefix. Only "--" marks another option here, so a value such
  // as "-x" is taken. On success *i moves on to the value, and the caller's loop then continues
  // after it.
  if (*i + 1 >= args.size() || args[*i + 1].rfind("--", 0) == 0) {
    *error = option + " needs a value (wordskills --help)";
    return false;
  }
  *value = args[++*i];
  return true;
}

// Checks the form and the range of each field, not the length of the month: "2023-13-01" fails,
// "2023-02-31" passes. The length is tested first so that the indexes exist, and the digits before
// std::stoi, which throws on text that is no number.
bool IsDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  const int month = std::stoi(text.substr(5, 2));
  const int day = std::stoi(text.substr(8, 2));
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Takes the arguments from left to right, beginning with args[0], so `args` must not hold the
// program's own name. A repeated option replaces its earlier value: "--fullscreen --window" leaves
// "no". The same goes for the action, where the last option that sets one wins. Values that the
// file or a variable can also give go to `flags` for the later merge; the others go straight into
// `settings`.
bool ReadOptions(const std::vector<std::string>& args, Settings* settings, Chosen* flags,
                 std::string* error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--fullscreen") {
      flags->fullscreen = "yes";
    } else if (arg == "--window") {
      flags->fullscreen = "no";
    } else if (arg == "--mute") {
      flags->mute = "yes";
    } else if (arg == "--voice" || arg == "--no-voice") {
      flags->voice = arg == "--voice" ? "on" : "off";
    } else if (arg == "--printer" || arg == "--paper") {
      std::string value;
      if (!OptionValue(args, &i, &value, error)) return false;
      if (arg == "--printer" ? !CheckPrinter(arg, value, &flags->printer, error)
                             : !CheckPaper(arg, value, &flags->paper, error)) {
        return false;
      }
    } else if (arg == "--since" || arg == "--until") {
      std::string value;
      if (!OptionValue(args, &i, &value, error)) return false;
      if (!IsDate(value)) {
        *error = arg + ": a date is YYYY-MM-DD, not \"" + value + "\"";
        return false;
      }
      (arg == "--since" ? settings->since : settings->until) = value;
    } else if (arg == "--print") {
      settings->print_report = true;
    } else if (arg == "--class") {
      // Takes every argument up to the next one that begins with "--". The paths are made absolute
      // because the run works in a folder of its own, where relative ones would lead elsewhere.
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
        settings->class_files.push_back(Absolute(args[++i]));
      }
      if (settings->class_files.empty()) {
        *error = "--class needs the history files of the class (wordskills --help)";
        return false;
      }
    } else if (arg == "--words" || arg == "--check-words") {
      std::string value;
      if (!OptionValue(args, &i, &value, error)) return false;
      settings->action = arg == "--words" ? Action::kWords : Action::kCheckWords;
      (arg == "--words" ? settings->words_game : settings->check_words) = value;
    } else if (arg.rfind("--", 0) == 0 && ListSettingOf(arg.substr(2), "-words") >= 0) {
      std::string value;
      if (!OptionValue(args, &i, &value, error)) return false;
      flags->lists[ListSettingOf(arg.substr(2), "-words")] = value;
    } else if (arg.rfind("--printer=", 0) == 0) {
      if (!CheckPrinter("--printer", arg.substr(10), &flags->printer, error)) return false;
    } else if (arg.rfind("--paper=", 0) == 0) {
      if (!CheckPaper("--paper", arg.substr(8), &flags->paper, error)) return false;
    } else if (arg == "--progress") {
      settings->action = Action::kProgress;
      // The name may be left out, so the next argument is taken only when it has no leading "-".
      // One dash is enough here, unlike in OptionValue, so that "--progress -h" still reads -h as
      // an option.
      if (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0)
        settings->progress_child = args[++i];
    } else if (arg == "--help" || arg == "-h") {
      settings->action = Action::kHelp;
    } else if (arg == "--version") {
      settings->action = Action::kVersion;
    } else {
      *error = "unknown option \"" + arg + "\" (wordskills --help lists the options)";
      return false;
    }
  }
  return true;
}

// A settings line is short; one longer than this is refused.
constexpr std::size_t kMostLineBytes = 4096;
// The mark in UTF-8, three bytes long; the erase in ReadFile counts on that length.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The next line without its end, read in one pass; one longer than
// kMostLineBytes stops there, so *line is never much longer. False at the end.
bool ReadLine(std::istream& in, std::string* line) {
  line->clear();
  // An int, since a char could not tell EOF from the byte 0xFF.
  int c;
  bool any = false;
  while ((c = in.get()) != EOF) {
    any = true;
    if (c == '\n') return true;
    line->push_back(static_cast<char>(c));
    if (line->size() > kMostLineBytes) return true;
  }
  // True for a last line without '\n', false when nothing was left to read. An empty line in
  // between has already returned true with *line empty.
  return any;
}

bool ReadFile(const std::string& path, Chosen* file, std::string* error) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return true;  // no file, no settings
  std::ifstream in;
  // Anything but a readable regular file is left unopened and reported below; opening a named
  // pipe, for one, could block until somebody writes to it.
  if (S_ISREG(info.st_mode) && access(path.c_str(), R_OK) == 0) in.open(path, std::ios::binary);
  if (!in.is_open()) {
    *error = "cannot read the settings file " + path;
    return false;
  }
  std::string line;
  for (int number = 1; ReadLine(in, &line); ++number) {
    const std::string where = path + " line " + std::to_string(number);
    // ReadLine stops at 4097 bytes and leaves the rest of the line unread, so going on would take
    // that rest for a new line. The length is that of the untrimmed line, spaces included.
    if (line.size() > kMostLineBytes) {
      *error =
          where + ": longer than " + std::to_string(kMostLineBytes) + " characters, not a setting";
      return false;
    }
    // A byte-order mark, as some editors save one, is no part of the name.
    if (number == 1 && line.rfind(kByteOrderMark, 0) == 0) line.erase(0, 3);
    line = Trim(line);
    // A "#" starts a comment only at the head of a line: in "paper = a4 # note" it belongs to the
    // value, which CheckPaper then refuses.
    if (line.empty() || line[0] == '#') continue;
    // The first "=" divides the line, so a value may hold more of them: "printer = |lp -o
    // media=a4" gives the value "|lp -o media=a4".
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
      *error = where + ": expected \"name = value\", not \"" + line + "\"";
      return false;
    }
    const std::string name = Trim(line.substr(0, equals));
    const std::string value = Trim(line.substr(equals + 1));
    // A name that comes twice is no error; the later line replaces the value of the earlier one.
    if (name == "fullscreen" || name == "mute") {
      if (!YesNo(value, name == "mute" ? &file->mute : &file->fullscreen)) {
        *error = where + ": " + name + " is yes or no, not \"" + value + "\"";
        return false;
      }
    } else if (name == "voice") {
      if (!OnOff(value, &file->voice)) {
        *error = where + ": voice is on or off, not \"" + value + "\"";
        return false;
      }
    } else if (name == "printer") {
      if (!CheckPrinter(where, value, &file->printer, error)) return false;
    } else if (name == "paper") {
      if (!CheckPaper(where, value, &file->paper, error)) return false;
    } else if (name == "intro") {
      if (!CheckIntro(where, value, &file->intro, error)) return false;
    } else if (ListSettingOf(name, " words") >= 0) {
      // Stored as it is, an empty name would look like a setting that was not given.
      if (value.empty()) {
        *error = where + ": " + name + " names no list";
        return false;
      }
      file->lists[ListSettingOf(name, " words")] = value;
    } else {
      *error = where + ": unknown setting \"" + name +
               "\" (known: fullscreen, mute, voice, printer, paper, intro, GAME words)";
      return false;
    }
  }
  return true;
}

// Returns one of its arguments by reference, so the result must be copied while both still exist.
// When both are empty the result is empty too.
const std::string& FirstSet(const std::string& a, const std::string& b) {
  return a.empty() ? b : a;
}

}  // namespace

// Needs config_home, which ReadSettings fills before it calls this.
std::string SettingsFilePath(const Settings& settings) {
  return settings.config_home + "/wordskills/settings";
}

bool ReadSettings(const std::vector<std::string>& args, const Environment& environment,
                  Settings* settings, std::string* error) {
  // A variable that is set but empty counts as not set.
  auto variable = [&](const char* name) {
    const char* value = environment(name);
    return std::string(value != nullptr ? value : "");
  };
  Chosen flags;
  if (!ReadOptions(args, settings, &flags, error)) return false;
  // Help and version return before HOME and the file are looked at, so they work without a home
  // and with a faulty settings file. The other fields of *settings are not filled in then.
  if (settings->action == Action::kHelp || settings->action == Action::kVersion) return true;

  settings->home = variable("HOME");
  if (settings->home.empty()) {
    *error = "HOME is not set";
    return false;
  }
  // The run works in a folder of its own: a relative home means the caller's.
  settings->home = Absolute(settings->home);
  // A relative XDG folder is ignored, as the XDG base directory rules say.
  settings->config_home = variable("XDG_CONFIG_HOME");
  if (settings->config_home.empty() || settings->config_home[0] != '/') {
    settings->config_home = settings->home + "/.config";
  }
  Chosen file;
  if (!ReadFile(SettingsFilePath(*settings), &file, error)) return false;

  // The variables are checked even though they come last, and so was the file before them: a bad
  // value is an error also when another source would have beaten it.
  Chosen env;
  const std::string env_fullscreen = variable("WORDSKILLS_FULLSCREEN");
  if (!env_fullscreen.empty() && !YesNo(env_fullscreen, &env.fullscreen)) {
    *error = "WORDSKILLS_FULLSCREEN is yes or no, not \"" + env_fullscreen + "\"";
    return false;
  }
  const std::string env_mute = variable("WORDSKILLS_MUTE");
  if (!env_mute.empty() && !YesNo(env_mute, &env.mute)) {
    *error = "WORDSKILLS_MUTE is yes or no, not \"" + env_mute + "\"";
    return false;
  }
  const std::string env_voice = variable("WORDSKILLS_VOICE");
  if (!env_voice.empty() && !OnOff(env_voice, &env.voice)) {
    *error = "WORDSKILLS_VOICE is on or off, not \"" + env_voice + "\"";
    return false;
  }
  const std::string env_paper = variable("WORDSKILLS_PAPER");
  // The test for empty comes first because CheckPaper refuses an empty value, while an empty
  // variable only means not set.
  if (!env_paper.empty() && !CheckPaper("WORDSKILLS_PAPER", env_paper, &env.paper, error)) {
    return false;
  }
  const std::string env_printer = variable("WORDSKILLS_PRINTER");
  if (!env_printer.empty() &&
      !CheckPrinter("WORDSKILLS_PRINTER", env_printer, &env.printer, error)) {
    return false;
  }
  // Read from the inside out: the option beats the file, then the variable beats both. With "paper
  // = a4" in the file, "--paper letter" and no variable, the result is "letter". When no source
  // gave a value the field becomes "".
  settings->fullscreen = FirstSet(env.fullscreen, FirstSet(flags.fullscreen, file.fullscreen));
  settings->mute = FirstSet(env.mute, FirstSet(flags.mute, file.mute));
  settings->voice = FirstSet(env.voice, FirstSet(flags.voice, file.voice));
  settings->paper = FirstSet(env.paper, FirstSet(flags.paper, file.paper));
  settings->printer = FirstSet(env.printer, FirstSet(flags.printer, file.printer));
  // Of the merged fields the printer alone gets a default here; the others stay empty when not
  // set.
  if (settings->printer.empty()) settings->printer = "default";
  // "long" and no setting at all both become "", so later code has only "short" to look for.
  settings->intro = file.intro == "short" ? "short" : "";
  for (int i = 0; i < games_list::kGameCount; ++i) {
    settings->lists[i] = FirstSet(flags.lists[i], file.lists[i]);
  }
  // Tested after all the options are read, so that --progress may stand before or after --class
  // and --print. When both are given without it, the message names --print.
  if ((!settings->class_files.empty() || settings->print_report) &&
      settings->action != Action::kProgress) {
    *error = std::string(settings->print_report ? "--print" : "--class") +
             " goes with --progress (wordskills --help)";
    return false;
  }
  return true;
}

}  // namespace driver
