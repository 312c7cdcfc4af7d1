// The whole package through the driver, headless, on one key script: name
// entry, the menu, a game of each level of the affix game, a game of
// Zov-A-Betical Order and one of Compound Words, each with its certificate,
// a printout, the quit entry and the goodbye. The games' lists are random, so the clock start is
// fixed; the keys play a whole turn whatever the lists hold (a right pair or order goes to the
// continue prompt, where "n" and ENTER only beep; a wrong one is answered "n" at "Try again?").
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/common/screen_image.h"
#include "tests/package/package_run.h"

namespace package_test {
namespace {

using test_common::ScreenImage;

// Two words a game; "<Enter><Enter>n " is one whole turn.
const char kKeys[] =
    "<shot name-entry>Anna<Enter>Smith<Enter>"
    "<shot doorbell> <shot menu><Enter>"
    // game 1, level 1; the first turn's pair is picked to be right
    "<shot title>n<shot level>1<shot words>2<shot level1-turn>"
    "<Enter><Down><Enter>n <Enter><Enter>n "
    "<shot certificate1> <shot ask-printout>y<shot ask-epson>y<shot printer-ready> "
    "<shot menu-again><Enter>"
    // game 2, level 2, no printout
    "n2<shot words2>2<shot level2-turn><Enter><Enter>n <Enter><Enter>n "
    "<shot certificate2> n"
    // Zov-A-Betical Order, level 2, no printout; the first turn's order is
    // picked to be right ("red pink blue green"), the second played whatever
    // it holds
    "<shot menu-abc><Down><Enter>n2<shot abc-words>2<shot abc-turn>"
    "<Down><Enter><Down><Enter><Enter> <Enter>n<Enter>n<Enter>n "
    "<shot certificate-abc> n"
    // Compound Words, level 1, no printout
    "<shot menu-compound><Down><Down><Enter>n1<shot compound-words>2<shot compound-turn>"
    "<Enter>n <Enter>n "
    "<shot certificate-compound> n"
    // game 3, level 3, no printout
    "<shot menu-third><Enter>n3<shot words3>2<shot level3-turn><Enter><Enter>n <Enter><Enter>n "
    "<shot certificate3> n"
    // quit
    "<shot menu-last><Up><Enter>";

constexpr int kWordsPerGame = 2;
// Each certificate with the menu entry of its game.
const struct {
  const char* shot;
  int game_index;
} kCertificates[] = {{"certificate1", 0},
                     {"certificate2", 0},
                     {"certificate-abc", 1},
                     {"certificate-compound", 2},
                     {"certificate3", 0}};

class WholeLoop : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new Folder();
    folder_->Write("keys.txt", kKeys);
    // Left over from an earlier run that was cut short: the driver starts
    // the script from its beginning all the same.
    folder_->Write("keys.txt.pos", "200\n");
    const std::string shots = folder_->File("shots");
    const std::string make = "mkdir -p '" + shots + "'";
    ASSERT_EQ(std::system(make.c_str()), 0);
    run_ = new RunResult(RunCommand(
        folder_->path(), {WORDSKILLS_DRIVER},
        {"XDG_DATA_HOME=" + folder_->File("home"),
         "WORDSKILLS_WORK=" + folder_->File("home/wordskills"), "WORDSKILLS_VIDEO=headless",
         "WORDSKILLS_KEYS=keys.txt", "WORDSKILLS_SHOTS=shots", "WORDSKILLS_PRINTER=printer.prn",
         "WORDSKILLS_SOUND_LOG=sound.log", "WORDSKILLS_CLOCK_START=10:00:00"}));
    std::printf("whole loop through the driver, headless: %.2f s wall\n", run_->wall_ms / 1000);
  }
  static void TearDownTestSuite() {
    delete run_;
    delete folder_;
    run_ = nullptr;
    folder_ = nullptr;
  }

  static std::string Work(const std::string& name) {
    return folder_->File("home/wordskills/" + name);
  }
  static std::string Shot(const std::string& name) { return folder_->File("shots/" + name); }
  static std::vector<uint8_t> Vram(const std::string& name) {
    const std::string bytes = ReadWhole(Shot(name + ".vram"));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
  static ScreenImage GameScreen(const std::string& name) {
    return ScreenImage::FromFile(Shot(name + ".vram"));
  }
  // The score whose certificate of that game the shot shows, or -1.
  static int ShownScore(const std::string& shot, int possible, int game_index = 0) {
    const std::vector<uint8_t> shown = Vram(shot);
    for (int score = 0; score <= possible; ++score) {
      if (ExpectedCertificate(WORDSKILLS_DATA_DIR, "Anna", "Smith", game_index, score, possible) ==
          shown) {
        return score;
      }
    }
    return -1;
  }

  static Folder* folder_;
  static RunResult* run_;
};
Folder* WholeLoop::folder_ = nullptr;
RunResult* WholeLoop::run_ = nullptr;

TEST_F(WholeLoop, EndsWithStatusZeroAfterTheGoodbyeAndUsesUpTheScript) {
  EXPECT_EQ(run_->status, 0) << run_->err;
  EXPECT_EQ(run_->err, "");
  EXPECT_FALSE(folder_->Exists("keys.txt.pos"));
}

TEST_F(WholeLoop, PlayerFileHoldsTheNameAndTheQuitEntry) {
  EXPECT_EQ(ReadWhole(Work("out.dat")), "Anna\r\nSmith\r\n3\r\n");
}

TEST_F(WholeLoop, ScoreFileHoldsTheLastGame) {
  const std::string bytes = ReadWhole(Work("in.dat"));
  int score = -1;
  int possible = -1;
  ASSERT_TRUE(ParseScoreFile(bytes, &score, &possible)) << bytes;
  char written[32];
  std::snprintf(written, sizeof written, " %d \r\n %d \r\n", score, possible);
  EXPECT_EQ(bytes, written);
  EXPECT_EQ(possible, 3 * kWordsPerGame);
  EXPECT_EQ(ShownScore("certificate3", possible), score);
}

TEST_F(WholeLoop, EachCertificateShowsTheNameTheGameAndItsNumbers) {
  for (const auto& certificate : kCertificates) {
    const int score = ShownScore(certificate.shot, 3 * kWordsPerGame, certificate.game_index);
    EXPECT_GE(score, 0) << certificate.shot
                        << " shows no certificate of Anna Smith and its game with 6 possible";
    std::printf("%s: %d of %d\n", certificate.shot, score, 3 * kWordsPerGame);
  }
  // The first game's first pair was a right one, and so was the order of
  // Zov-A-Betical Order's first turn.
  EXPECT_GE(ShownScore("certificate1", 3 * kWordsPerGame), 1);
  EXPECT_GE(ShownScore("certificate-abc", 3 * kWordsPerGame, 1), 3);
}

TEST_F(WholeLoop, PrintoutIsTheFirstCertificateOnPaper) {
  const std::string printed = ReadWhole(folder_->File("printer.prn"));
  ASSERT_GE(printed.size(), 3u);
  EXPECT_EQ(printed.substr(0, 3), "\x1b\x33\x18");
  const int score = ShownScore("certificate1", 3 * kWordsPerGame);
  const std::vector<uint8_t> expected =
      ExpectedPrintout(WORDSKILLS_DATA_DIR, "Anna", "Smith", 0, score, 3 * kWordsPerGame);
  EXPECT_EQ(printed.size(), expected.size());
  EXPECT_TRUE(printed == std::string(expected.begin(), expected.end()));
}

TEST_F(WholeLoop, EveryScreenHasItsShot) {
  const struct {
    const char* name;
    bool text_mode;
  } shots[] = {
      {"name-entry", false},
      {"doorbell", false},
      {"menu", false},
      {"title", false},
      {"level", false},
      {"words", false},
      {"level1-turn", false},
      {"certificate1", false},
      {"ask-printout", true},
      {"ask-epson", true},
      {"printer-ready", true},
      {"menu-again", false},
      {"words2", false},
      {"level2-turn", false},
      {"certificate2", false},
      {"menu-abc", false},
      {"abc-words", false},
      {"abc-turn", false},
      {"certificate-abc", false},
      {"menu-compound", false},
      {"compound-words", false},
      {"compound-turn", false},
      {"certificate-compound", false},
      {"menu-third", false},
      {"words3", false},
      {"level3-turn", false},
      {"certificate3", false},
      {"menu-last", false},
  };
  for (const auto& shot : shots) {
    int width = 0;
    int height = 0;
    ASSERT_TRUE(PngSize(Shot(std::string(shot.name) + ".png"), &width, &height)) << shot.name;
    EXPECT_EQ(width, shot.text_mode ? 640 : 320) << shot.name;
    EXPECT_EQ(height, 200) << shot.name;
    if (shot.text_mode) {
      EXPECT_EQ(ReadWhole(Shot(std::string(shot.name) + ".txt")).size(), 25u * 81) << shot.name;
    } else {
      EXPECT_EQ(Vram(shot.name).size(), 16384u) << shot.name;
    }
  }
}

TEST_F(WholeLoop, MenuIsTheSameScreenEachTime) {
  const std::vector<uint8_t> first = Vram("menu");
  ASSERT_EQ(first.size(), 16384u);
  for (const char* again : {"menu-again", "menu-abc", "menu-compound", "menu-third", "menu-last"}) {
    EXPECT_TRUE(Vram(again) == first) << again;
  }
}

TEST_F(WholeLoop, GameGreetsTheChildByTheNameFromThePlayerFile) {
  const struct {
    const char* shot;
    const char* title;
  } games[] = {{"words", "   Prefixes & Suffixes"},
               {"words2", "   Prefixes & Suffixes"},
               {"abc-words", "   Zov-A-Betical Order"},
               {"compound-words", "     Compound Words"},
               {"words3", "   Prefixes & Suffixes"}};
  for (const auto& game : games) {
    const ScreenImage screen = GameScreen(game.shot);
    ASSERT_TRUE(screen.Valid()) << game.shot;
    EXPECT_EQ(screen.Row(3, 2, 26), game.title) << game.shot;
    EXPECT_EQ(screen.Row(8, 2), "OK, Anna, let's get started!") << game.shot;
  }
}

TEST_F(WholeLoop, EachGameIsPlayedAtItsLevel) {
  const struct {
    const char* shot;
    const char* left;
    int left_column;
    const char* right;
    int right_column;
  } turns[] = {
      {"level1-turn", "Root", 7, "Suffix", 30},
      {"level2-turn", "Prefix", 6, "Root", 31},
      {"level3-turn", "Prefix", 6, "Suffix", 30},
      {"abc-turn", "Words", 6, "ABC", 29},
  };
  for (const auto& turn : turns) {
    const ScreenImage screen = GameScreen(turn.shot);
    ASSERT_TRUE(screen.Valid()) << turn.shot;
    EXPECT_EQ(screen.Word(8, turn.left_column), turn.left) << turn.shot;
    EXPECT_EQ(screen.Word(8, turn.right_column), turn.right) << turn.shot;
  }
  EXPECT_EQ(GameScreen("level3-turn").Row(2, 2, 20), "Match a prefix and");
}

TEST_F(WholeLoop, PrintoutQuestionsAreAskedInTheTextMode) {
  EXPECT_EQ(ReadWhole(Shot("ask-printout.txt")).substr(0, 53),
            "Would You Like A Printout of Your Certificate (Y/N)? ");
  EXPECT_NE(ReadWhole(Shot("ask-epson.txt")).find("Do you have an Epson Printer (Y/N)? "),
            std::string::npos);
  EXPECT_NE(ReadWhole(Shot("printer-ready.txt")).find("When Printer is Ready <type a key>. "),
            std::string::npos);
}

}  // namespace
}  // namespace package_test

namespace package_test {
namespace {

// A printout to a page image and the shots land where the caller is,
// though the programs run in the working folder.
TEST(DriverSettings, PrintoutPageAndShotsGoToTheCallersFolder) {
  Folder folder;
  folder.Write("keys.txt", "Ann<Enter>Lee<Enter> <Enter>y<Esc> yy <shot menu><Up><Enter>");
  const RunResult run = RunCommand(
      folder.path(), {WORDSKILLS_DRIVER},
      {"XDG_DATA_HOME=" + folder.File("home"), "WORDSKILLS_WORK=" + folder.File("home/wordskills"),
       "WORDSKILLS_VIDEO=headless", "WORDSKILLS_KEYS=keys.txt", "WORDSKILLS_PRINTER=png:page.png"});
  EXPECT_EQ(run.status, 0) << run.err;
  int width = 0;
  int height = 0;
  ASSERT_TRUE(PngSize(folder.File("page.png"), &width, &height)) << run.err;
  EXPECT_EQ(width, 1920);
  EXPECT_EQ(height, 2560);
  EXPECT_FALSE(folder.Exists("home/wordskills/page.png"));
  EXPECT_TRUE(folder.Exists("menu.vram"));
  EXPECT_FALSE(folder.Exists("home/wordskills/menu.vram"));
}

// A command in WORDSKILLS_GAME_6 (or _5) runs in place of Zov-A-Betical
// Order (or Compound Words), and its numbers make the certificate.
TEST(DriverSettings, GameSettingRunsInPlaceOfItsGame) {
  const struct {
    const char* setting;
    const char* menu_keys;  // from the menu's first entry to the game's
    int game_index;
  } cases[] = {{"WORDSKILLS_GAME_6", "<Down>", 1}, {"WORDSKILLS_GAME_5", "<Down><Down>", 2}};
  for (const auto& c : cases) {
    Folder folder;
    folder.Write("keys.txt", std::string("Ann<Enter>Lee<Enter> ") + c.menu_keys +
                                 "<Enter><shot certificate> n<Up><Enter>");
    const RunResult run =
        RunCommand(folder.path(), {WORDSKILLS_DRIVER},
                   {"XDG_DATA_HOME=" + folder.File("home"), "WORDSKILLS_VIDEO=headless",
                    "WORDSKILLS_KEYS=keys.txt",
                    std::string(c.setting) + "=printf ' 5 \\r\\n 9 \\r\\n' >in.dat"});
    EXPECT_EQ(run.status, 0) << c.setting << run.err;
    const std::string shot = ReadWhole(folder.File("certificate.vram"));
    EXPECT_TRUE(std::vector<uint8_t>(shot.begin(), shot.end()) ==
                ExpectedCertificate(WORDSKILLS_DATA_DIR, "Ann", "Lee", c.game_index, 5, 9))
        << c.setting;
  }
}

}  // namespace
}  // namespace package_test
