// Bad files given to the real programs: broken picture files, odd out.dat,
// in.dat and OUT.DAT. Every case ends the way it should, with at most one
// clear line, and the child's out.dat is never lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/screen_image.h"
#include "tests/reliability/reliability_run.h"

namespace reliability {
namespace {

// Runs the launcher and the affix game on damaged input and checks the exit status, the lines they
// print and the files they leave behind. Each case gets a new Folder, puts its bad file in it,
// drives the program with a key script through RunProgram and then compares. For the launcher,
// status 7 goes with runs that reached the menu, which rewrites out.dat, and status 0 with runs
// that ended before it because a picture could not be loaded. The affix game reads out.dat without
// changing it.
constexpr char kCannotLoadHouse[] = "Cannot load picture file zov_hse.cpr: ";
// The number that follows is how much had been unpacked before the fault: 3 after a run of three
// bytes, 0 when the first code is already bad.
constexpr char kIllegal[] = "UNCOMPRESS: Illegal data format count = ";

// Takes numbers, so that a case can hold zero bytes and values above 127, which a plain string
// literal would cut short or make hard to read.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string text;
  for (int b : bytes) text.push_back(static_cast<char>(b));
  return text;
}

// --- picture files -------------------------------------------------------

TEST(BadPictureFile, TheLauncherEndsOrGoesOnAsEachCaseNeeds) {
  // Just 100 bytes follow the start of the run, and the count reported for this case is 100.
  const std::string literal_100 = Bytes({0x40, 200}) + std::string(100, '\x55');
  const struct {
    const char* what;
    // A missing file is not the same as an empty one: the first ends the launcher with status 0,
    // the second is reported as bad data and the launcher goes on to the menu.
    bool missing;
    // The size limit is tested on both sides: 32,767 bytes are loaded and unpacked, 32,768 are
    // refused before any unpacking.
    std::string bytes;
    int status;
    std::string report;  // "" for none
  } cases[] = {
      {"missing", true, "", 0, std::string(kCannotLoadHouse) + "not found or not readable"},
      {"0 bytes", false, "", 7, std::string(kIllegal) + "0"},
      {"32,768 bytes", false, std::string(32768, '\0'), 0,
       std::string(kCannotLoadHouse) + "32,768 bytes or longer"},
      {"100,000 bytes", false, std::string(100000, '\x41'), 0,
       std::string(kCannotLoadHouse) + "32,768 bytes or longer"},
      {"32,767 bytes", false, Bytes({0xA1, 0x80, 0x3E, 0x55}) + std::string(32763, '\0'), 7, ""},
      {"illegal code 0x2A first", false, Bytes({0x2A, 0xC1, 0x00}), 7, std::string(kIllegal) + "0"},
      {"illegal code 0xE7 first", false, Bytes({0xE7}), 7, std::string(kIllegal) + "0"},
      {"illegal code after a run", false, Bytes({0xC3, 1, 2, 3, 0x3F}), 7,
       std::string(kIllegal) + "3"},
      {"cut in a literal run", false, literal_100, 7, std::string(kIllegal) + "100"},
      {"cut in a repeat's pattern", false, Bytes({0x83, 0x09, 0x11, 0x22}), 7,
       std::string(kIllegal) + "0"},
      {"cut in a 16-bit length", false, Bytes({0xC1, 0x07, 0x60, 0x10}), 7,
       std::string(kIllegal) + "1"},
      {"repeat past the end", false, Bytes({0xA1, 0xFF, 0xFF, 0x33}), 7, ""},
      {"literal past the end", false, Bytes({0x60, 0xFF, 0xFF}) + std::string(17000, '\x0F'), 7,
       ""},
      {"a run past the end, then junk", false,
       Bytes({0x8F, 0xFF}) + std::string(15, '\x11') + Bytes({0xAF, 0x00, 0x04}) +
           std::string(15, '\x22') + std::string(100, '\xEE'),
       7, ""},
      {"end code first", false, Bytes({0x00, 0xE0}), 7, ""},
  };
  for (const auto& c : cases) {
    Folder folder;
    // Starts with an older record than the one the menu writes, so that the last check can tell
    // whether the menu was reached.
    folder.Write("out.dat", kOldOutDat);
    folder.Remove("zov_hse.cpr");
    // In the missing case nothing is written back, so the launcher finds no file of that name.
    if (!c.missing) folder.Write("zov_hse.cpr", c.bytes);
    Options options;
    options.keys = kOpeningToMenu;
    const Result run = RunProgram(Launcher(), folder, options);
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.out << run.err;
    const std::vector<std::string> reports = Reports(run.out);
    // Some damaged files are shown as far as they go, without a word; for them any report line is
    // a failure.
    if (c.report.empty()) {
      EXPECT_TRUE(reports.empty()) << c.what << ": " << run.out;
    } else {
      ASSERT_EQ(reports.size(), 1u) << c.what << ": " << run.out;
      EXPECT_EQ(reports[0], c.report) << c.what;
    }
    // The launcher's reports go to standard output, so nothing may appear here, not even for a
    // refused picture.
    EXPECT_EQ(run.err, "") << c.what;
    // An end before the menu leaves the old record; the menu writes the new.
    EXPECT_EQ(folder.Read("out.dat"), c.status == 7 ? kAnnLee0 : kOldOutDat) << c.what;
  }
}

// Unlike the damaged pictures above, these end the launcher with status 0 in both forms, missing
// and too long, so out.dat must keep its bytes.
TEST(BadPictureFile, AMissingOrHugeFontOrCertificateEndsWithOneLine) {
  const struct {
    const char* name;
    bool certificate;
  } cases[] = {{"chrset.cpr", false}, {"zov_cert.cpr", true}, {"zov_shp1.cpr", false}};
  for (const auto& c : cases) {
    for (bool huge : {false, true}) {
      Folder folder;
      folder.Write("out.dat", kAnnLee0);
      folder.Write("in.dat", " 7 \r\n 12 \r\n");
      folder.Remove(c.name);
      // 40,000 bytes is over the limit of 32,767, so the file is refused for its size and its
      // content does not matter.
      if (huge) folder.Write(c.name, std::string(40000, '\x40'));
      Options options;
      // The certificate picture is needed just when the launcher is started with an argument, so
      // that case takes another start and other keys.
      options.keys = c.certificate ? "<Space>n<Enter>" : kOpeningToMenu;
      if (c.certificate) options.args = {"x"};
      const Result run = RunProgram(Launcher(), folder, options);
      EXPECT_EQ(run.status, 0) << c.name << run.out << run.err;
      const std::vector<std::string> reports = Reports(run.out);
      ASSERT_EQ(reports.size(), 1u) << c.name << ": " << run.out;
      EXPECT_EQ(reports[0], std::string("Cannot load picture file ") + c.name + ": " +
                                (huge ? "32,768 bytes or longer" : "not found or not readable"));
      EXPECT_EQ(folder.Read("out.dat"), kAnnLee0) << c.name;
    }
  }
}

// --- out.dat and in.dat in the certificate mode --------------------------

TEST(BadExchangeFile, OddOutDatGivesACertificateAndAWholeNewOutDat) {
  // Longer than the 19 characters that are kept of a name: the 100 letters come back as 19, and so
  // do the 100,000 of the next one.
  const std::string a100(100, 'A');
  const std::string b100k(100000, 'b');
  // Names are split at any white space, so a tab or a vertical tab does as well as a line end. The
  // entry number is rewritten as 0 whatever it was, and missing names become empty lines. A zero
  // byte ends a name: "An", zero, "n" is written back as "An". That case passes its length of 10,
  // since the string would otherwise stop at the zero.
  const struct {
    const char* what;
    std::string out_dat;
    std::string rewritten;  // what the menu writes back (entry 0)
  } cases[] = {
      {"names of 100", a100 + "\r\n" + a100 + "\r\n1\r\n",
       std::string(19, 'A') + "\r\n" + std::string(19, 'A') + "\r\n0\r\n"},
      {"names of 100,000", b100k + "\r\n" + b100k + "\r\n2\r\n",
       std::string(19, 'b') + "\r\n" + std::string(19, 'b') + "\r\n0\r\n"},
      {"no line ends", "Ann Lee 1", kAnnLee0},
      {"one long line", std::string(5000, ' ') + "Ann\tLee\v2" + std::string(5000, ' '), kAnnLee0},
      {"binary bytes", Bytes({0x01, 0xFF, 0x80, 0x7F, ' ', 0xC3, 0xA9, 0x1B, ' ', '9'}),
       Bytes({0x01, 0xFF, 0x80, 0x7F}) + "\r\n" + Bytes({0xC3, 0xA9, 0x1B}) + "\r\n0\r\n"},
      {"a zero byte", std::string("An\0n Lee 0", 10), "An\r\nLee\r\n0\r\n"},
      {"empty", "", "\r\n\r\n0\r\n"},
      {"one name only", "Ann", "Ann\r\n\r\n0\r\n"},
      {"index not a number", "Ann Lee three", kAnnLee0},
      {"index huge", "Ann Lee 99999999999999999999", kAnnLee0},
  };
  for (const auto& c : cases) {
    Folder folder;
    folder.Write("out.dat", c.out_dat);
    // A good in.dat, so that out.dat is the one odd file in the run.
    folder.Write("in.dat", " 7 \r\n 12 \r\n");
    Options options;
    options.args = {"x"};
    options.keys = "<Space>n<Enter>";
    const Result run = RunProgram(Launcher(), folder, options);
    EXPECT_EQ(run.status, 7) << c.what << run.out << run.err;
    EXPECT_TRUE(Reports(run.out).empty()) << c.what << run.out;
    EXPECT_EQ(folder.Read("out.dat"), c.rewritten) << c.what;
    // No temporary file may be left beside the new out.dat once it is written.
    EXPECT_FALSE(folder.Exists("out.tmp")) << c.what;
  }
}

// The reverse of the test before: the names are good and the scores are odd. Numbers that are
// missing, too large or not numbers at all must neither stop the certificate nor bring up a
// report.
TEST(BadExchangeFile, OddInDatGivesACertificateAndAPrintout) {
  const struct {
    const char* what;
    std::string in_dat;
  } cases[] = {
      {"words instead of numbers", "seven\r\ntwelve\r\n"},
      {"one number, then a word", " 7 \r\n twelve \r\n"},
      {"huge numbers", "99999999999999999999999\r\n-99999999999999999999999\r\n"},
      {"the largest ints", "2147483647 -2147483648"},
      {"a number of 100 digits", std::string(100, '9') + " " + std::string(98, '0') + "12"},
      {"empty", ""},
      {"binary bytes", Bytes({0x00, 0xFF, '1', 0x80, '2'})},
  };
  for (const auto& c : cases) {
    Folder folder;
    folder.Write("out.dat", kAnnLee0);
    folder.Write("in.dat", c.in_dat);
    Options options;
    options.args = {"x"};
    // Answers y where the other certificate runs answer n, which sends the page to the printer.
    options.keys = "<Space>yyx<Enter>";
    const Result run = RunProgram(Launcher(), folder, options);
    EXPECT_EQ(run.status, 7) << c.what << run.out << run.err;
    EXPECT_TRUE(Reports(run.out).empty()) << c.what << run.out;
    EXPECT_EQ(folder.Read("out.dat"), kAnnLee0) << c.what;
    // The launcher reads the scores but must not rewrite them, not even when they make no sense.
    EXPECT_EQ(folder.Read("in.dat"), c.in_dat) << c.what;
    // The page went to the printer whole: it ends with the printer reset.
    const std::string printed = folder.Read("printer.bin");
    // Has to stop the test: with fewer than 2 bytes, size() - 2 would wrap round to a huge number
    // and substr would throw.
    ASSERT_GE(printed.size(), 2u) << c.what;
    EXPECT_EQ(printed.substr(printed.size() - 2), "\x1B@") << c.what;
  }
}

// --- OUT.DAT in the affix game ----------------------------------------------

TEST(BadExchangeFile, OddOutDatStillGreetsWithTheFirstField) {
  // 1,048,576 letters. As a last name they do no harm; as the first line, in the next test, they
  // make the file unusable.
  const std::string megabyte(1 << 20, 'M');
  const struct {
    const char* what;
    std::string out_dat;
    std::string greeting;  // row 8 of the screen after "n"
  } cases[] = {
      {"plain", kAnnLee0, "OK, Ann, let's get started!"},
      {"quotes", "\"Ann, Marie\",Lee\r\n0\r\n", "OK, Ann, Marie, let's get started!"},
      {"a comma in the name", "Ann,Marie\r\nLee\r\n0\r\n", "OK, Ann, let's get started!"},
      {"an open quote", "\"Ann\r\nLee\r\n0\r\n", "OK, Ann, let's get started!"},
      {"text after a closing quote", "\"Ann\" Marie,Lee\r\n", "OK, Ann, let's get started!"},
      {"blanks", "   Ann  Marie  \r\nLee\r\n", "OK, Ann  Marie, let's get started!"},
      {"a megabyte-long last name", "Ann\r\n" + megabyte + "\r\n0\r\n",
       "OK, Ann, let's get started!"},
  };
  for (const auto& c : cases) {
    Folder folder;
    folder.Write("out.dat", c.out_dat);
    folder.Write("in.dat", "old score");
    Options options;
    // The shot saves the screen as greeting.vram at the moment the greeting is shown; the run
    // itself goes on until the keys are used up.
    options.keys = "n<shot greeting>";
    const Result run = RunProgram(AffixGame(), folder, options);
    EXPECT_EQ(run.status, 3) << c.what << run.out << run.err;  // the script ran out at the level
    const auto screen = test_common::ScreenImage::FromFile(folder.File("greeting.vram"));
    // Without a readable screen the row below would tell nothing, so the test ends here.
    ASSERT_TRUE(screen.Valid()) << c.what;
    EXPECT_EQ(screen.Row(8, 2), c.greeting) << c.what;
    EXPECT_EQ(folder.Read("out.dat"), c.out_dat) << c.what;
  }
}

// The game needs two fields. The launcher makes do with an empty file or one name, but here both
// are refused, as are lines of blanks.
TEST(BadExchangeFile, OutDatTheGameCannotUseStopsItWithOneLineAndNoScore) {
  const struct {
    const char* what;
    std::string out_dat;
    bool missing;
  } cases[] = {
      {"missing", "", true},
      {"empty", "", false},
      {"one field", "Ann\r\n", false},
      {"blank lines only", "  \r\n\r\n  \r\n", false},
      {"a megabyte-long first line", std::string(1 << 20, 'M') + "\r\nLee\r\n0\r\n", false},
  };
  for (const auto& c : cases) {
    Folder folder;
    // The missing case leaves the folder without an out.dat; an empty string alone would write an
    // empty file, which is a case of its own.
    if (!c.missing) folder.Write("out.dat", c.out_dat);
    folder.Write("in.dat", "old score");
    Options options;
    options.keys = "y<Esc>";
    const Result run = RunProgram(AffixGame(), folder, options);
    EXPECT_EQ(run.status, 1) << c.what << run.out << run.err;
    // Compares the whole output, so a second line would fail as well as a wrong one.
    EXPECT_EQ(Lines(run.out), std::vector<std::string>{"Error: cannot read the names in OUT.DAT"})
        << c.what;
    // The old score must survive, because a game that never started has nothing to put in its
    // place.
    EXPECT_EQ(folder.Read("in.dat"), "old score") << c.what;
    EXPECT_FALSE(folder.Exists("in.dat.tmp")) << c.what;
  }
}

// --- key scripts -----------------------------------------------------------

TEST(BadKeyScript, IsRefusedWithOneLineBeforeAnyFileIsTouched) {
  // Two of these begin with good keys: "Ann" could be typed before the fault is met. The script
  // must therefore be checked as a whole before the first key is played.
  const char* const scripts[] = {
      "<Ent\ner>",          // a token across a line end
      "Ann<Enter\r\n",      // a '<' without its '>' on its line
      "<wait 12\n>",        // a wait split over two lines
      "<shot a\nb>",        // a shot name with a line end
      "<\x01\xFF\x1B>",     // binary bytes in a token
      "Ann\xE9",            // a byte that no key types
      "<wait 9999999999>",  // a wait too long to be meant
  };
  // Both programs must refuse the same scripts in the same way.
  for (bool game : {false, true}) {
    for (const char* script : scripts) {
      Folder folder;
      folder.Write("out.dat", kOldOutDat);
      folder.Write("in.dat", "old score");
      Options options;
      options.keys = script;
      const Result run = RunProgram(game ? AffixGame() : Launcher(), folder, options);
      EXPECT_EQ(run.status, 2) << script << run.err;
      // The one line goes to standard error, unlike the reports on bad files, which go to standard
      // output.
      EXPECT_EQ(run.out, "") << script;
      EXPECT_EQ(Lines(run.err).size(), 1u) << script << ": " << run.err;
      EXPECT_EQ(run.err.back(), '\n') << script;
      // Unchanged files show that the program stopped before it started its work, and not halfway
      // through.
      EXPECT_EQ(folder.Read("out.dat"), kOldOutDat) << script;
      EXPECT_EQ(folder.Read("in.dat"), "old score") << script;
    }
  }
}

}  // namespace
}  // namespace reliability
