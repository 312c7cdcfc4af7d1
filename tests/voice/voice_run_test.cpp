// Whole runs of the package headless, from the name entry to the goodbye:
// the voice log holds each screen's text in order, a key cuts what is being
// said, and a run with the voice off leaves the same shots, sounds and
// files, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/common/program_run.h"
#include "tests/common/scratch_folder.h"

namespace {

using test_common::RunOptions;
using test_common::RunProgram;
using test_common::RunResult;
using test_common::ScratchFolder;

// Each line of a table: the kind of screen it is said on, and what is said:
// the text, where "*" stands for any run of characters, WORD for a word of
// the game's tables (small letters and '-'), LETTER for a capital letter and
// PRAISE for a praise word and its "!".
struct Said {
  // Names the screen in a failure message; no check compares it with the program's output.
  std::string kind;
  // The pattern Matches() holds the logged text against. Only the exact capitals WORD, LETTER and
  // PRAISE and the star are special, so "Word Skills" and "Compound Words" are matched letter by
  // letter.
  std::string text;
};

// What the log holds when a key stops the voice. It passes through Matches() as plain text, and
// the log test also compares it with a line's text to tell cuts from spoken lines.
constexpr const char* kCut = "<cut>";

// Name entry, doorbell, greeting, the menu with a move down and back.
const std::vector<Said> kToTheMenu = {
    {"prompt", "Enter your first name."},
    {"key", kCut},
    {"prompt", "Enter your last name."},
    {"key", kCut},
    {"prompt", "Press a key to ring the doorbell."},
    {"key", kCut},
    {"balloon",
     "Hello, Anna Smith. Let the Old Zover help you, with Word Skills! Meet me in "
     "the garage in a few minutes."},
};

// The certificate, no printout, the menu's bar up to Quit, the goodbye.
std::vector<Said> FromTheCertificate(const char* title, const char* score) {
  // The title and score go into the pattern as they stand, so neither may hold a star or one of
  // the capital placeholders. The menu opens on its first entry again whichever game was played,
  // and one Up goes from there to Quit. No cut follows the goodbye, because no key is pressed
  // after it.
  return {
      {"certificate", std::string("This certifies that Anna Smith has completed ") + title +
                          " with a score of " + score + " possible."},
      {"key", kCut},
      {"prompt", "Would you like a printout of your certificate? Y or N."},
      {"key", kCut},
      {"menu entry", "Prefixes And Suffixes"},
      {"key", kCut},
      {"menu entry", "Quit"},
      {"key", kCut},
      {"balloon", "Goodbye, Anna Smith. Come see me again soon!"},
  };
}

// One full run through a single game. The keys and the expected lines must be changed together: a
// key that interrupts speech adds a cut line, while typing "Anna<Enter>" gives a single cut, since
// only its first key finds the prompt still being said.
struct RunCase {
  const char* name;
  const char* keys;
  std::vector<Said> game;  // from the menu's pick to the game's end
  const char* title;
  // M counts the tasks begun, three points each: two tasks with one solved give "3 points out of
  // 6", and the compound word run, which asks for two words but leaves after one failed clue,
  // gives "0 points out of 3".
  const char* score;  // "N points out of M"
};

// The games' own words and letters are left open by placeholders, while the number and order of
// the lines are fixed. In the ABC order run, for example, "<Down><Enter><Down><Enter><Enter>" is
// five keys and so five cuts: the first cuts the task, the next four cut one letter each, and the
// last of them brings the praise.
const RunCase kRuns[] = {
    {"PrefixesAndSuffixes",
     "Anna<Enter>Smith<Enter> <shot menu><Down><Up><Enter>"
     "y<shot page1> <shot page2> 12<shot turn><Enter><Down><Enter><shot right>n "
     "<Down><Down><Enter><Up><Enter><shot again>n<shot meant><Esc>"
     "<shot certificate> n<shot menu2><Up><Enter>",
     {
         {"menu entry", "Prefixes And Suffixes"},
         {"key", kCut},
         {"menu entry", "Zov-A-Betical Order"},
         {"key", kCut},
         {"menu entry", "Prefixes And Suffixes"},
         {"key", kCut},
         {"prompt", "Do you want instructions? Y or N."},
         {"key", kCut},
         {"instructions page", "Help me put prefixes and suffixes with root words * 1 point."},
         {"key", kCut},
         {"instructions page", "With Level 1 * particularly with Level 3."},
         {"key", kCut},
         {"prompt",
          "OK, Anna, let's get started! Which level do you want? Level 1. Suffixes. "
          "Level 2. Prefixes. Level 3. Suffixes and Prefixes. Your choice? 1 to 3."},
         {"key", kCut},
         {"prompt", "How many words? 2 to 10."},
         {"key", kCut},
         {"task", "Match a suffix to a root word."},
         {"key", kCut},  // Enter: the left pick
         {"list entry", "WORD"},
         {"key", kCut},  // Down
         {"list entry", "WORD"},
         {"key", kCut},  // Enter: the right pick
         {"made word", "PRAISE WORD!"},
         {"key", kCut},
         {"task", "Match a suffix to a root word."},
         {"key", kCut},
         {"list entry", "WORD"},
         {"key", kCut},
         {"list entry", "WORD"},
         {"key", kCut},
         {"list entry", "WORD"},
         {"key", kCut},
         {"list entry", "WORD"},
         {"key", kCut},
         {"balloon", "Try again? Y or N."},
         {"key", kCut},
         {"meant word", "Try WORD!"},
         {"key", kCut},
     },
     "Prefixes And Suffixes",
     "3 points out of 6"},
    {"ZovABeticalOrder",
     "Anna<Enter>Smith<Enter> <Down><Enter>"
     "n12<shot turn><Down><Enter><Down><Enter><Enter><shot right> "
     "<Down><Down><Enter><Down><Enter><shot again>n<shot order><Esc>"
     "<shot certificate> n<Up><Enter>",
     {
         {"menu entry", "Prefixes And Suffixes"},
         {"key", kCut},
         {"menu entry", "Zov-A-Betical Order"},
         {"key", kCut},
         {"prompt", "Do you want instructions? Y or N."},
         {"key", kCut},
         {"prompt", "OK, Anna, * Level 1. Letters. * Your choice? 1 to 3."},
         {"key", kCut},
         {"prompt", "How many turns? 2 to 10."},  // level 1 has letters
         {"key", kCut},
         {"task", "Put the letters in ABC order."},
         {"key", kCut},
         {"list entry", "LETTER"},
         {"key", kCut},
         {"list entry", "LETTER"},
         {"key", kCut},
         {"list entry", "LETTER"},
         {"key", kCut},
         {"list entry", "LETTER"},
         {"key", kCut},
         {"ABC order", "PRAISE LETTER, LETTER, LETTER, LETTER."},
         {"key", kCut},
         {"task", "Put the letters in ABC order."},
         {"key", kCut},
         {"list entry", "LETTER"},
         {"key", kCut},
         {"list entry", "LETTER"},
         {"key", kCut},
         {"list entry", "LETTER"},
         {"key", kCut},
         {"list entry", "LETTER"},
         {"key", kCut},
         {"balloon", "Try again? Y or N."},
         {"key", kCut},
         {"ABC order", "It goes like this! LETTER, LETTER, LETTER, LETTER."},
         {"key", kCut},
     },
     "Zov-A-Betical Order",
     "3 points out of 6"},
    {"CompoundWords",
     "Anna<Enter>Smith<Enter> <Down><Down><Enter>"
     "n32<shot clue><Down><Enter><Enter><shot again>n<shot meant><Esc>"
     "<shot certificate> n<Up><Enter>",
     {
         {"menu entry", "Prefixes And Suffixes"},
         {"key", kCut},
         {"menu entry", "Zov-A-Betical Order"},
         {"key", kCut},
         {"menu entry", "Compound Words"},
         {"key", kCut},
         {"prompt", "Do you want instructions? Y or N."},
         {"key", kCut},
         {"prompt", "OK, Anna, * Level 3. Both words. Your choice? 1 to 3."},
         {"key", kCut},
         {"prompt", "How many words? 2 to 10."},
         {"key", kCut},
         {"clue", "Find the two words for: *."},
         {"key", kCut},  // Down
         {"list entry", "WORD"},
         {"key", kCut},  // Enter: the left pick, then the right list's entry
         {"list entry", "WORD"},
         {"key", kCut},
         {"balloon", "Try again? Y or N."},
         {"key", kCut},
         {"meant word", "Try WORD!"},
         {"key", kCut},
     },
     "Compound Words",
     "0 points out of 3"},
};

// Plain ASCII ranges keep the result independent of the locale, and are well defined for bytes
// above 127, where std::islower on a negative char is not.
bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}
bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

// Whether `text` is said as `pattern` says (see Said).
bool Matches(std::string_view text, std::string_view pattern) {
  // An empty pattern matches only empty text, which ties each match to the end of the line: words
  // left over after the pattern make it fail.
  if (pattern.empty()) return text.empty();
  if (pattern[0] == '*') {
    // The bound is inclusive so that the star can also take nothing or the whole rest of the text;
    // substr at exactly size() is valid and gives an empty view.
    for (std::size_t skip = 0; skip <= text.size(); ++skip) {
      if (Matches(text.substr(skip), pattern.substr(1))) return true;
    }
    return false;
  }
  // A run of at least one character of the class, then the rest.
  auto run = [&](std::size_t name_length, std::size_t first, auto in_class) {
    std::size_t end = first;
    while (end < text.size() && in_class(text[end])) ++end;
    // Tries the longest run first and gives back one character at a time, never going below one.
    // With "WORD!" on "re-do!" the run ends at 5 and the rest "!" matches at the first try.
    for (std::size_t at = end; at > first; --at) {
      if (Matches(text.substr(at), pattern.substr(name_length))) return true;
    }
    return false;
  };
  if (pattern.substr(0, 4) == "WORD") {
    return run(4, 0, [](char c) { return IsLower(c) || c == '-'; });
  }
  if (pattern.substr(0, 6) == "LETTER") {
    // Takes exactly one capital, so "LETTER, LETTER." fits "B, K." but not "BC, K.".
    return !text.empty() && IsUpper(text[0]) && Matches(text.substr(1), pattern.substr(6));
  }
  if (pattern.substr(0, 6) == "PRAISE") {
    if (text.empty() || !IsUpper(text[0])) return false;
    // Needs a capital, at least one small letter and then "!": for "Great! A, B, C, D." the scan
    // stops at 5, and matching goes on from the blank after the mark. No backtracking is needed,
    // as "!" can't belong to the run of small letters.
    std::size_t end = 1;
    while (end < text.size() && IsLower(text[end])) ++end;
    return end > 1 && end < text.size() && text[end] == '!' &&
           Matches(text.substr(end + 1), pattern.substr(6));
  }
  return !text.empty() && text[0] == pattern[0] && Matches(text.substr(1), pattern.substr(1));
}

// Keeps the scratch folder together with the result, so that the logs and shots can be read after
// PlayRun() returns, and two runs in one test don't share files.
struct PackageRun {
  ScratchFolder folder{"voice_run_"};
  RunResult result;
};

// Fills `run` from one pass of the driver. `voice` is the only setting that differs between the
// runs TheVoiceOffChangesNothingButTheLog compares; the clock start and the short intro must stay
// the same for both, or their files could differ for other reasons.
void PlayRun(const RunCase& c, const std::string& voice, PackageRun* run) {
  ScratchFolder& f = run->folder;
  f.Write("keys.txt", c.keys);
  for (const char* dir : {"shots", "home", "work"}) std::filesystem::create_directory(f.File(dir));
  RunOptions options;
  options.folder = f.path();
  options.env = {"WORDSKILLS_KEYS=keys.txt",         "WORDSKILLS_SHOTS=shots",
                 "WORDSKILLS_SOUND_LOG=sound.log",   "WORDSKILLS_VOICE_LOG=voice.log",
                 "WORDSKILLS_VOICE=" + voice,        "WORDSKILLS_WORK=" + f.File("work"),
                 "WORDSKILLS_INTRO=short",           "WORDSKILLS_CLOCK_START=10:00:00",
                 "HOME=" + f.File("home"),           "XDG_DATA_HOME=" + f.File("home"),
                 "XDG_CONFIG_HOME=" + f.File("home")};
  run->result = RunProgram(DRIVER_PROGRAM, options);
}

// The regular files of a folder, sorted.
std::vector<std::string> FileNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives no fixed order, so without the sort two equal folders could compare
  // as different.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final newline adds no empty last line, but an empty line in the middle is kept and counts
  // towards the size the log test checks.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class VoiceRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(VoiceRunTest, LogsEachScreensTextInOrderAndKeysCutIt) {
  const RunCase& c = GetParam();
  PackageRun run;
  PlayRun(c, "on", &run);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  std::vector<Said> expected = kToTheMenu;
  // The game's lines go between the shared opening and ending: for CompoundWords 7 + 22 + 9 = 38
  // lines.
  expected.insert(expected.end(), c.game.begin(), c.game.end());
  const std::vector<Said> end = FromTheCertificate(c.title, c.score);
  expected.insert(expected.end(), end.begin(), end.end());

  const std::vector<std::string> lines = Lines(run.folder.Read("voice.log"));
  // Must stop the test on a mismatch, since the loop below uses one index for both lists.
  ASSERT_EQ(lines.size(), expected.size()) << run.folder.Read("voice.log");
  long last_ms = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // "<ms> <text>": the program's milliseconds, one blank, the text.
    const std::size_t blank = lines[i].find(' ');
    // The first character that is no digit has to be the first blank, and not at the very start,
    // so std::stol below is given digits only.
    ASSERT_TRUE(blank != std::string::npos && blank > 0 &&
                lines[i].find_first_not_of("0123456789") == blank)
        << "line " << i + 1 << ": " << lines[i];
    const long ms = std::stol(lines[i].substr(0, blank));
    const std::string text = lines[i].substr(blank + 1);
    // The clock starts again with each program of the run.
    if (expected[i].text != kCut && ms < last_ms) last_ms = 0;
    // After a line at 5200, spoken text at 40 counts as the next program's start and passes, but a
    // cut at 30 after that text fails: a cut belongs to the same program as the speech it stops.
    EXPECT_GE(ms, last_ms) << "line " << i + 1 << " goes back in time";
    last_ms = ms;
    EXPECT_TRUE(Matches(text, expected[i].text))
        << "line " << i + 1 << " (" << expected[i].kind << "): \"" << text << "\", expected \""
        << expected[i].text << "\"";
  }
}

TEST_P(VoiceRunTest, TheVoiceOffChangesNothingButTheLog) {
  const RunCase& c = GetParam();
  PackageRun on;
  PackageRun off;
  PlayRun(c, "on", &on);
  PlayRun(c, "off", &off);
  // Together with the next check this requires status 0 of both runs; two runs failing alike would
  // not pass.
  ASSERT_EQ(on.result.status, 0) << on.result.err;
  EXPECT_EQ(off.result.status, on.result.status);
  EXPECT_EQ(off.result.out, on.result.out);
  EXPECT_EQ(off.result.err, on.result.err);
  EXPECT_FALSE(off.folder.Exists("voice.log")) << "the voice off says nothing";
  EXPECT_EQ(off.folder.Read("sound.log"), on.folder.Read("sound.log"));
  for (const char* dir : {"shots", "work"}) {
    const std::string on_dir = on.folder.File(dir);
    const std::string off_dir = off.folder.File(dir);
    const std::vector<std::string> names = FileNames(on_dir);
    // Keeps two empty folders from passing as equal.
    EXPECT_GT(names.size(), 1u) << dir;
    EXPECT_EQ(FileNames(off_dir), names) << dir;
    for (const std::string& name : names) {
      // Compares whole contents, going by the names from the run with the voice on; files found
      // only in the other run are caught by the list comparison above.
      EXPECT_EQ(test_common::ReadWhole(off_dir + "/" + name),
                test_common::ReadWhole(on_dir + "/" + name))
          << dir << "/" << name << " differs";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Games, VoiceRunTest, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<RunCase>& info) {
                           // Becomes the end of the test's name, so each case needs a unique one
                           // made of letters, digits or underscores, as GoogleTest requires.
                           return info.param.name;
                         });

}  // namespace
