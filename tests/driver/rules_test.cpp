// The driver's parts in-process: the settings with their precedence and
// refusals, and the loop's rules that the page shares.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "driver/loop.h"
#include "driver/settings.h"
#include "tests/common/scratch_folder.h"

namespace {

// Tests the driver's decisions without starting a game. Each settings row becomes a scratch home
// folder, an argument list and a map that plays the environment; ReadSettings works on these, and
// the test compares either the four settings or the one-line refusal. The loop tests feed exit
// statuses to NextAfterLauncher and NextAfterGame and check what follows: a game, a certificate,
// or an end with a status and a message. A score file's text goes through LeftScore first, since
// its result is an input of NextAfterGame.
struct SettingsCase {
  const char* name;
  std::vector<std::string> args;
  std::map<std::string, std::string> env;
  const char* file;  // the settings file's text, or null for none
  // What comes out: fullscreen, mute, printer, paper; or the refusal.
  const char* fullscreen;
  // Holds the settled form, "yes" or "no", whatever spelling was read ("on" gives "yes", "0" gives
  // "no"), or "" when nothing set it.
  const char* mute;
  const char* printer;
  const char* paper;
  // Null means the row must be accepted. With a text here, the four expected settings above are
  // not looked at.
  const char* error;  // "FILE" stands for the settings file's path
};

class SettingsTest : public testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsTest, ReadsInOrderAndRefusesInOneLine) {
  const SettingsCase& c = GetParam();
  // A new folder for each row, so no row sees another's settings file.
  test_common::ScratchFolder home;
  std::map<std::string, std::string> env = c.env;
  // Set after the copy, so the driver looks for its file in the scratch folder and not in the home
  // of whoever runs the tests.
  env["HOME"] = home.path();
  if (c.file != nullptr) {
    ASSERT_EQ(system(("mkdir -p '" + home.File(".config/wordskills") + "'").c_str()), 0);
    home.Write(".config/wordskills/settings", c.file);
  }
  driver::Settings settings;
  std::string error;
  const bool ok = driver::ReadSettings(
      c.args,
      [&](const char* name) {
        // An unset name gives null, but a variable set to nothing gives a pointer to an empty
        // string, so the EmptyVariableIsUnset row really tests that case. The pointers lead into
        // env, which outlives the call.
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
      },
      &settings, &error);
  if (c.error != nullptr) {
    std::string expected = c.error;
    const std::size_t at = expected.find("FILE");
    // The path is known only at run time, so the four letters FILE are swapped for it here.
    if (at != std::string::npos) expected.replace(at, 4, home.File(".config/wordskills/settings"));
    EXPECT_FALSE(ok);
    // "..." at the end: the line starts so (the rest lists what is known).
    if (expected.size() > 3 && expected.compare(expected.size() - 3, 3, "...") == 0) {
      // Drops the three dots, then compares only as much of the report as the row spells out.
      expected.resize(expected.size() - 3);
      EXPECT_EQ(error.substr(0, expected.size()), expected);
    } else {
      EXPECT_EQ(error, expected);
    }
    return;
  }
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(settings.fullscreen, c.fullscreen);
  EXPECT_EQ(settings.mute, c.mute);
  EXPECT_EQ(settings.printer, c.printer);
  EXPECT_EQ(settings.paper, c.paper);
}

// A variable beats an option, and an option beats the file: --paper=letter with
// WORDSKILLS_PAPER=A4 gives a4. Reading is tolerant of blanks, capitals and a carriage return, so
// " paper = A4 \r" also gives a4. In FileBeforeVariables both sources are bad and the file's fault
// is the one reported; in BadVariable a bad variable is refused even though --mute is given.
const SettingsCase kSettingsCases[] = {
    {"Defaults", {}, {}, nullptr, "", "", "default", "", nullptr},
    {"File",
     {},
     {},
     "# ours\n\n paper = A4 \r\nfullscreen=on\nmute = no\n",
     "yes",
     "no",
     "default",
     "a4",
     nullptr},
    {"OptionBeatsFile",
     {"--paper", "letter", "--window"},
     {},
     "paper = a4\nfullscreen = yes\n",
     "no",
     "",
     "default",
     "letter",
     nullptr},
    {"VariableBeatsOption",
     {"--paper=letter", "--mute", "--printer", "out.prn"},
     {{"WORDSKILLS_PAPER", "A4"}, {"WORDSKILLS_MUTE", "0"}, {"WORDSKILLS_PRINTER", "|lp"}},
     nullptr,
     "",
     "no",
     "|lp",
     "a4",
     nullptr},
    {"EmptyVariableIsUnset",
     {"--fullscreen"},
     {{"WORDSKILLS_FULLSCREEN", ""}},
     nullptr,
     "yes",
     "",
     "default",
     "",
     nullptr},
    {"UnknownOption",
     {"--colour"},
     {},
     nullptr,
     "",
     "",
     "",
     "",
     "unknown option \"--colour\" (wordskills --help lists the options)"},
    {"OptionWithoutValue",
     {"--printer"},
     {},
     nullptr,
     "",
     "",
     "",
     "",
     "--printer needs a value (wordskills --help)"},
    {"BarePrintDestination",
     {"--printer=print:"},
     {},
     nullptr,
     "",
     "",
     "",
     "",
     "--printer: \"print:\" names no command or file"},
    {"EmptyPrinterInFile",
     {},
     {},
     "printer =\n",
     "",
     "",
     "",
     "",
     "FILE line 1: no printer destination given"},
    {"UnknownSetting",
     {},
     {},
     "# x\ncolour = red\n",
     "",
     "",
     "",
     "",
     "FILE line 2: unknown setting \"colour\" (known: fullscreen, mute, ..."},
    {"NoEqualsSign",
     {},
     {},
     "paper a4\n",
     "",
     "",
     "",
     "",
     "FILE line 1: expected \"name = value\", not \"paper a4\""},
    {"FileBeforeVariables",
     {},
     {{"WORDSKILLS_MUTE", "loud"}},
     "mute = maybe\n",
     "",
     "",
     "",
     "",
     "FILE line 1: mute is yes or no, not \"maybe\""},
    {"BadVariable",
     {"--mute"},
     {{"WORDSKILLS_MUTE", "loud"}},
     nullptr,
     "",
     "",
     "",
     "",
     "WORDSKILLS_MUTE is yes or no, not \"loud\""},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsTest, testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, HelpAndVersionNeedNoHome) {
  // The lookup answers null to everything, HOME included, yet these three options must succeed.
  for (const char* arg : {"--help", "-h", "--version"}) {
    driver::Settings settings;
    std::string error;
    EXPECT_TRUE(driver::ReadSettings(
        {arg}, [](const char*) { return nullptr; }, &settings, &error))
        << arg;
  }
  driver::Settings settings;
  std::string error;
  // With the same lookup and no option, the lack of HOME is a refusal.
  EXPECT_FALSE(driver::ReadSettings(
      {}, [](const char*) { return nullptr; }, &settings, &error));
  EXPECT_EQ(error, "HOME is not set");
}

TEST(LoopRules, TheLaunchersStatusNamesWhatFollows) {
  const struct {
    int status;
    int game;  // -1: the run ends
    // Compared, like the line below it, only when the run ends; in rows that start a game both are
    // fillers.
    int end_status;
    const char* line;
  } cases[] = {
      {7, 0, 0, ""},
      {6, 1, 0, ""},
      {5, 2, 0, ""},
      {8, -1, 0, ""},
      {0, -1, 0, "the launcher failed (exit status 0)"},
      {1, -1, 1, ""},
      {2, -1, 2, ""},
      {3, -1, 3, ""},
      {130, -1, 130, ""},
      {139, -1, 139, "the launcher ended with an unexpected status 139"},
  };
  // Statuses 7, 6 and 5 start games 0, 1 and 2, so the index falls as the status rises. Status 8
  // ends the run with 0, while 1, 2, 3 and 130 are passed on without a message.
  for (const auto& c : cases) {
    const driver::AfterLauncher next = driver::NextAfterLauncher(c.status);
    EXPECT_EQ(next.play, c.game >= 0) << c.status;
    if (c.game >= 0) {
      EXPECT_EQ(next.game, c.game) << c.status;
    } else {
      EXPECT_EQ(next.status, c.end_status) << c.status;
      EXPECT_EQ(next.line, c.line) << c.status;
    }
  }
}

TEST(LoopRules, AGameEarnsItsCertificateOnlyByEndingWellWithAScore) {
  const struct {
    int status;
    const char* score_file;  // null: none left
    bool certificate;
    int end_status;
    const char* problem;
  } cases[] = {
      {0, " 4 \r\n 6 \r\n", true, 0, ""},
      {0, "4 6", true, 0, ""},
      {0, nullptr, false, 1, "left no score"},
      {0, "4\r\n", false, 1, "left no score"},
      {0, "four six", false, 1, "left no score"},
      {0, "-4 6", false, 1, "left no score"},
      {1, " 4 \r\n 6 \r\n", false, 1, "failed (exit status 1)"},
      {139, nullptr, false, 139, "was ended by signal 11"},
      {2, nullptr, false, 2, ""},
      {3, nullptr, false, 3, ""},
      {130, nullptr, false, 130, ""},
  };
  for (const auto& c : cases) {
    // Starts at -1, which neither expected number equals, so the check for 4 of 6 passes only if
    // LeftScore wrote both.
    int score = -1;
    int possible = -1;
    // The null test comes first, so LeftScore is never called without a text.
    const bool left = c.score_file != nullptr && driver::LeftScore(c.score_file, &score, &possible);
    // A score counts only after status 0: the row with status 1 and a good score file still gets
    // no certificate. Status 0 without a readable score ends with 1, and 139, which is 128 + 11,
    // is reported as signal 11.
    const driver::AfterGame next = driver::NextAfterGame(c.status, c.status == 0 && left);
    EXPECT_EQ(next.certificate, c.certificate)
        << c.status << " " << (c.score_file ? c.score_file : "");
    EXPECT_EQ(next.status, c.end_status) << c.status;
    EXPECT_EQ(next.problem, c.problem) << c.status;
    if (c.certificate) {
      EXPECT_EQ(score, 4);
      EXPECT_EQ(possible, 6);
    }
  }
  // The problem text is a sentence fragment, because it is set between the game's name and the
  // closing words.
  EXPECT_EQ(driver::NoCertificateLine(games_list::kGames[0], "left no score"),
            "the game \"Prefixes & Suffixes\" left no score, so there is no certificate");
  // The number is not the index: game 1 has 6, the same number as the launcher status that starts
  // it.
  EXPECT_EQ(driver::ReplacementVariable(games_list::kGames[1]), "WORDSKILLS_GAME_6");
}

}  // namespace
