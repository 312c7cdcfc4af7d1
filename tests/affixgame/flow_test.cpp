// The game's start, its opening dialogue with every key rule, and its end,
// run headless as a program through key scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/font8x8.h"
#include "platform/video_memory.h"
#include "tests/common/case_name.h"
#include "tests/common/program_run.h"
#include "tests/common/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLauncherNames = "Anna\r\nSmith\r\n0\r\n";
// The start and opening dialogue alone: prints "level L words W" where the
// game would hand over to the level, then takes one more key.
const std::vector<std::string> kOpeningProbe = {FLOW_PROBE, "opening"};
constexpr const char* kQuestion = " Do you want instructions (Y/N) ";

// A display memory image written by <shot>.
class Vram {
 public:
  explicit Vram(const std::string& bytes) : bytes_(bytes) {}
  bool Valid() const { return bytes_.size() == vpc::kVideoMemorySize; }
  int Pixel(int x, int y) const {
    return vpc::PixelValue(reinterpret_cast<const uint8_t*>(bytes_.data()), x, y);
  }
  // The text of `length` cells from (row, column), '?' where a cell holds
  // no glyph.
  std::string Text(int row, int column, int length) const {
    std::string text;
    for (int c = column; c < column + length && c <= 40; ++c) text += Cell(row, c);
    return text;
  }

 private:
  char Cell(int row, int column) const {
    for (int code = 32; code < 127; ++code) {
      const uint8_t* glyph = vpc::Glyph(static_cast<uint8_t>(code));
      bool same = true;
      for (int r = 0; r < 8 && same; ++r) {
        for (int c = 0; c < 8 && same; ++c) {
          const int expected = (glyph[r] >> (7 - c)) & 1 ? 3 : 0;
          same = Pixel(8 * (column - 1) + c, 8 * (row - 1) + r) == expected;
        }
      }
      if (same) return static_cast<char>(code);
    }
    return '?';
  }
  std::string bytes_;
};

class GameRun {
 public:
  void Write(const std::string& name, const std::string& text) const { folder_.Write(name, text); }
  fs::path Path(const std::string& name) const { return folder_.File(name); }
  std::string File(const std::string& name) const { return folder_.Read(name); }
  bool Has(const std::string& name) const { return folder_.Exists(name); }
  Vram Shot(const std::string& name) const { return Vram(File(name + ".vram")); }

  // Runs the game (or `command`, a program and its arguments) headless on
  // the key script `keys`, with `settings` (NAME=value) added; its exit
  // status. What it printed is left in stdout.txt and stderr.txt.
  int Run(const std::string& keys, const std::vector<std::string>& settings = {},
          const std::vector<std::string>& command = {AFFIXGAME_BINARY}) {
    Write("keys.txt", keys);
    test_common::RunOptions options;
    options.args.assign(command.begin() + 1, command.end());
    options.folder = folder_.path();
    options.inherit_environment = true;
    options.env = {"WORDSKILLS_KEYS=keys.txt", "WORDSKILLS_SOUND_LOG=sound.log",
                   "WORDSKILLS_SHOT_AT_EXIT=end"};
    options.env.insert(options.env.end(), settings.begin(), settings.end());
    options.timeout_ms = 60000;
    const test_common::RunResult run = test_common::RunProgram(command[0], options);
    Write("stdout.txt", run.out);
    Write("stderr.txt", run.err);
    return run.status;
  }
  int Beeps() const {
    std::istringstream log(File("sound.log"));
    int beeps = 0;
    for (std::string line; std::getline(log, line);) {
      beeps += line.find(" 800.00 250") != std::string::npos;
    }
    return beeps;
  }

 private:
  test_common::ScratchFolder folder_{"affixgame-flow-"};
};

// Each turn of a pairing level: both picks on entry 2, then "N": it answers
// "Try again?" after a wrong pair and is refused at the continue prompt
// after a right one, so the keys stay in step either way.
std::string Turns(int n, const std::string& last_key = " ") {
  std::string keys;
  for (int i = 1; i <= n; ++i) {
    keys.append("<Enter><Enter>N");
    keys.append(i == n ? last_key : " ");
  }
  return keys;
}

TEST(FlowTest, QuestionWithTheFigureBesideIt) {
  GameRun run;
  run.Write("out.dat", kLauncherNames);
  EXPECT_EQ(run.Run("<shot ask>"), 3);  // the script ends while the question waits
  const Vram shot = run.Shot("ask");
  ASSERT_TRUE(shot.Valid());
  EXPECT_EQ(shot.Text(3, 5, 19), "Prefixes & Suffixes");
  EXPECT_EQ(shot.Text(8, 1, 32), " Do you want instructions (Y/N) ");
  // PointLeftHigh's drawing, put at (220, 90).
  std::ifstream drawing(std::string(AFFIXGAME_POSES_DIR) + "/pose6.txt");
  int y = 0;
  for (std::string line; std::getline(drawing, line); ++y) {
    for (int x = 0; x < 51; ++x) {
      const int expected = line[x] == 'R' ? 2 : line[x] == 'Y' ? 3 : 0;
      ASSERT_EQ(shot.Pixel(220 + x, 90 + y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(y, 51);
}

struct GreetingCase {
  const char* player_file;
  const char* greeting;
};

class GreetingTest : public ::testing::TestWithParam<GreetingCase> {};

TEST_P(GreetingTest, GreetsByFirstNameAndOffersTheLevels) {
  GameRun run;
  run.Write("out.dat", GetParam().player_file);
  EXPECT_EQ(run.Run("qN<shot level>"), 3);
  EXPECT_EQ(run.Beeps(), 1);  // the q
  const Vram shot = run.Shot("level");
  ASSERT_TRUE(shot.Valid());
  // The whole greeting on its row, a ten-letter name included.
  const std::string greeting = GetParam().greeting;
  ASSERT_LE(greeting.size(), 40u);
  EXPECT_EQ(shot.Text(8, 1, 40), greeting + std::string(40 - greeting.size(), ' '));
  EXPECT_EQ(shot.Text(9, 1, 40), std::string(40, ' '));
  EXPECT_EQ(shot.Text(12, 1, 26), " Which level do you want? ");
  EXPECT_EQ(shot.Text(14, 1, 21), "   Level 1. Suffixes ");
  EXPECT_EQ(shot.Text(15, 1, 21), "   Level 2. Prefixes ");
  EXPECT_EQ(shot.Text(16, 1, 34), "   Level 3. Suffixes and Prefixes ");
  EXPECT_EQ(shot.Text(18, 1, 21), " Your choice? (1-3)  ");
}

INSTANTIATE_TEST_SUITE_P(
    Names, GreetingTest,
    ::testing::Values(GreetingCase{kLauncherNames, " OK, Anna, let's get started!"},
                      GreetingCase{"Maximilian\r\nLee\r\n0\r\n",
                                   " OK, Maximilian, let's get started!"},
                      GreetingCase{"Ann,Marie\r\nLee\r\n0\r\n", " OK, Ann, let's get started!"},
                      GreetingCase{"\"Lee, Ann\"\r\nx\r\n", " OK, Lee, Ann, let's get started!"}),
    [](const ::testing::TestParamInfo<GreetingCase>& info) {
      const std::string greeting = info.param.greeting;
      return test_common::CaseName(greeting.substr(5, greeting.find(", let's") - 5));
    });

TEST(FlowTest, QuestionTakesOnlyYesOrNoAndEchoesNothing) {
  GameRun run;
  run.Write("out.dat", kLauncherNames);
  EXPECT_EQ(run.Run("a1<Enter><Up><Esc> <F1>q<shot asked>n<shot greeted>"), 3);
  EXPECT_EQ(run.Beeps(), 8);  // every key before the n
  const Vram asked = run.Shot("asked");
  ASSERT_TRUE(asked.Valid());
  EXPECT_EQ(asked.Text(8, 1, 40), kQuestion + std::string(8, ' '));
  const Vram greeted = run.Shot("greeted");
  EXPECT_EQ(greeted.Text(8, 1, 40), " OK, Anna, let's get started!" + std::string(11, ' '));
  EXPECT_EQ(greeted.Text(9, 1, 40), std::string(40, ' '));
}

struct AnswerCase {
  const char* key;
  bool instructions;
};

class AnswerTest : public ::testing::TestWithParam<AnswerCase> {};

// Esc at the first instructions page ends the game with nothing scored; with
// no instructions the greeting comes next.
TEST_P(AnswerTest, YesShowsTheInstructionsAndNoGoesStraightToTheGreeting) {
  const AnswerCase& c = GetParam();
  GameRun run;
  run.Write("out.dat", kLauncherNames);
  const int status = run.Run(std::string(c.key) + "<shot next><Esc>");
  EXPECT_EQ(run.Beeps(), c.instructions ? 0 : 1);  // Esc refused at the level prompt
  const Vram next = run.Shot("next");
  ASSERT_TRUE(next.Valid());
  if (c.instructions) {
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run.File("in.dat"), " 0 \r\n 0 \r\n");
    EXPECT_NE(next.Text(8, 1, 5), " OK, ");
  } else {
    EXPECT_EQ(status, 3);
    EXPECT_FALSE(run.Has("in.dat"));
    EXPECT_EQ(next.Text(8, 1, 10), " OK, Anna,");
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, AnswerTest,
                         ::testing::Values(AnswerCase{"Y", true}, AnswerCase{"y", true},
                                           AnswerCase{"N", false}, AnswerCase{"n", false}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) {
                           return "Key" + std::string(info.param.key);
                         });

// The level and word-count prompts, up to the hand-over to the level.
struct PromptCase {
  const char* keys;  // after the "N" that answers the question
  int level;
  int words;
  int beeps;
  const char* level_shown;
  const char* count_shown;
};

class PromptTest : public ::testing::TestWithParam<PromptCase> {};

TEST_P(PromptTest, LevelAndWordCountWithTheirKeyRules) {
  const PromptCase& c = GetParam();
  GameRun run;
  run.Write("out.dat", kLauncherNames);
  ASSERT_EQ(run.Run(std::string("N") + c.keys + "<shot asked>x", {}, kOpeningProbe), 0)
      << run.File("stderr.txt");
  EXPECT_EQ(run.File("stdout.txt"),
            "level " + std::to_string(c.level) + " words " + std::to_string(c.words) + "\n");
  EXPECT_EQ(run.Beeps(), c.beeps);
  const Vram shot = run.Shot("asked");
  ASSERT_TRUE(shot.Valid());
  EXPECT_EQ(shot.Text(18, 1, 22), std::string(" Your choice? (1-3) ") + c.level_shown + " ");
  // Up to column 27: the pointer of the figure beside the prompt begins in 28.
  std::string count = std::string(" How many words? (2-10) ") + c.count_shown;
  count.resize(27, ' ');
  EXPECT_EQ(shot.Text(20, 1, 27), count);
}

INSTANTIATE_TEST_SUITE_P(Keys, PromptTest,
                         ::testing::Values(PromptCase{"17", 1, 7, 0, "1", "7"},
                                           PromptCase{"0<Up>4a<F1>32", 3, 2, 5, "3", "2"},
                                           PromptCase{"29", 2, 9, 0, "2", "9"},
                                           PromptCase{"210", 2, 10, 0, "2", "10"},
                                           PromptCase{"21x5<Enter><Down>0", 2, 10, 4, "2", "10"},
                                           PromptCase{"205", 2, 5, 0, "2", "05"},
                                           PromptCase{"2005", 2, 5, 0, "2", "005"},
                                           PromptCase{"2<Esc>a 3", 2, 3, 3, "2", "3"}),
                         [](const ::testing::TestParamInfo<PromptCase>& info) {
                           return "Typed_" + test_common::CaseName(info.param.keys);
                         });

// Each pause is a duration on the time of day: two seconds and a fiftieth,
// measured also across midnight; the time of day ticks as a PC's does.
TEST(FlowTest, PausesLastTheirTimeAlsoAcrossMidnight) {
  for (const char* start : {"09:00:00", "23:59:59"}) {
    SCOPED_TRACE(start);
    GameRun run;
    ASSERT_EQ(run.Run("", {std::string("WORDSKILLS_CLOCK_START=") + start}, {FLOW_PROBE, "pauses"}),
              0);
    std::istringstream out(run.File("stdout.txt"));
    double day[3];
    double clock[3];
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(out >> day[i] >> clock[i]);
    const double tick = 65536.0 / 1193180.0;
    EXPECT_GE(clock[1] - clock[0], 2.0);
    EXPECT_LT(clock[1] - clock[0], 2.0 + tick);
    EXPECT_GE(clock[2] - clock[1], 0.02);
    EXPECT_LT(clock[2] - clock[1], 0.02 + tick);
    if (std::string(start) == "23:59:59") {
      EXPECT_LT(day[1], 2.0);  // past midnight
    }
  }
}

// Whole games: the word count shows in IN.DAT as 3 x the words played.
struct CountCase {
  const char* count_keys;
  int words;
  int beeps;
};

class WordCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(WordCountTest, PlaysThatManyWordsAndWritesTheScoreFile) {
  const CountCase& c = GetParam();
  GameRun run;
  run.Write("out.dat", kLauncherNames);
  std::string keys = "N1";
  keys.append(c.count_keys).append(Turns(c.words));
  ASSERT_EQ(run.Run(keys), 0) << run.File("stderr.txt");
  const std::string score_file = run.File("in.dat");
  char possible_line[16];
  std::snprintf(possible_line, sizeof possible_line, " %d \r\n", 3 * c.words);
  const std::string possible = possible_line;
  ASSERT_GE(score_file.size(), possible.size());
  EXPECT_EQ(score_file.substr(score_file.size() - possible.size()), possible);
  EXPECT_EQ(score_file[0], ' ');
  EXPECT_EQ(score_file.find("\r\n"), score_file.size() - possible.size() - 2);
  EXPECT_GE(run.Beeps(), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Counts, WordCountTest,
                         ::testing::Values(CountCase{"2", 2, 0}, CountCase{"7", 7, 0},
                                           CountCase{"05", 5, 0}, CountCase{"10", 10, 0},
                                           CountCase{"1a90", 10, 2}),
                         [](const ::testing::TestParamInfo<CountCase>& info) {
                           return "Typed_" + test_common::CaseName(info.param.count_keys);
                         });

TEST(FlowTest, EscAfterTheThirdWordOfTenScoresThreeWords) {
  GameRun run;
  run.Write("out.dat", kLauncherNames);
  std::string keys = "N110";
  keys.append(Turns(3, "<Esc>"));
  ASSERT_EQ(run.Run(keys), 0);
  const std::string score_file = run.File("in.dat");
  EXPECT_EQ(score_file.substr(score_file.size() - 5), " 9 \r\n");
}

TEST(FlowTest, ScoreFileReplacesTheOldOneWhateverItsCase) {
  GameRun run;
  run.Write("OUT.DAT", kLauncherNames);
  run.Write("IN.DAT", "old\r\n");
  ASSERT_EQ(run.Run("y<Esc>"), 0);
  EXPECT_EQ(run.File("IN.DAT"), " 0 \r\n 0 \r\n");
  EXPECT_FALSE(run.Has("in.dat"));
  EXPECT_EQ(run.File("OUT.DAT"), kLauncherNames);  // left as the launcher wrote it
}

struct BadPlayerFileCase {
  const char* name;
  const char* contents;  // nullptr: no file; "/": a folder in its place
};

class BadPlayerFileTest : public ::testing::TestWithParam<BadPlayerFileCase> {};

TEST_P(BadPlayerFileTest, StopsBeforeTheTitleWithAReportAndNoScoreFile) {
  GameRun run;
  const BadPlayerFileCase& c = GetParam();
  if (c.contents != nullptr && std::string(c.contents) == "/") {
    fs::create_directory(run.Path("out.dat"));
  } else if (c.contents != nullptr) {
    run.Write("out.dat", c.contents);
  }
  EXPECT_EQ(run.Run("N1"), 1);
  EXPECT_EQ(run.File("stdout.txt"), "Error: cannot read the names in OUT.DAT\n");
  EXPECT_FALSE(run.Has("in.dat"));
  const Vram end = run.Shot("end");
  EXPECT_EQ(end.Text(1, 1, 40), "Error: cannot read the names in OUT.DAT ");
  EXPECT_EQ(end.Text(3, 5, 19), std::string(19, ' '));  // no title
  EXPECT_EQ(std::stoi(run.File("keys.txt.pos")), 0);    // no key was taken
}

INSTANTIATE_TEST_SUITE_P(Files, BadPlayerFileTest,
                         ::testing::Values(BadPlayerFileCase{"missing", nullptr},
                                           BadPlayerFileCase{"folder", "/"},
                                           BadPlayerFileCase{"empty", ""},
                                           BadPlayerFileCase{"one field", "Anna\r\n"}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) ch = ch == ' ' ? '_' : ch;
                           return name;
                         });

TEST(FlowTest, ScoreFileThatCannotBeWrittenIsReportedAndFails) {
  GameRun run;
  run.Write("out.dat", kLauncherNames);
  fs::create_directories(run.Path("in.dat/kept"));  // a folder in the way
  EXPECT_EQ(run.Run("y<Esc>"), 1);
  EXPECT_EQ(run.File("stdout.txt"), "Error: cannot write IN.DAT\n");
  EXPECT_EQ(run.Shot("end").Text(1, 1, 27), "Error: cannot write IN.DAT ");
  EXPECT_TRUE(fs::is_directory(run.Path("in.dat/kept")));
}

}  // namespace
