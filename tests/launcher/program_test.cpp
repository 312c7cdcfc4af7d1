// The launcher program as the driver runs it: headless, in a folder of its
// own, driven by key scripts; what it leaves in out.dat, on the screen, in
// the sound log and on the printer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/video_memory.h"
#include "tests/common/screen_image.h"
#include "tests/launcher/launcher_run.h"

namespace launcher_test {
namespace {

// Each test gives the launcher a folder of its own, feeds it a key script and checks the exit
// status, the text output and the files left behind. Opening tests pass no arguments and answer
// the prompts in a fixed order: first name, last name, doorbell, menu. Certificate tests pass at
// least one argument and depend on out.dat for the player and game and on in.dat for the two
// numbers. Saved screens are compared byte by byte with unpacked pictures, and the printer stream
// is decoded into the same memory layout for the same comparison.
constexpr char kNames[] = "Ann<Enter>Lee<Enter>";
// One key has to go to the doorbell prompt before the menu reads its first key. The menu ignores
// x, so the choice comes from the keys that follow it.
constexpr char kDoorbell[] = "x";
const std::string kAnnLee0 = "Ann\r\nLee\r\n0\r\n";

// --- opening mode ---

TEST(OpeningMode, NameRules) {
  const struct {
    const char* typed;
    const char* out_dat;
  } cases[] = {
      {"anna<Enter>lee<Enter>", "Anna\r\nLee\r\n0\r\n"},
      {"ANNA<Enter>3d<Enter>", "Anna\r\n3d\r\n0\r\n"},
      {"o'NEIL<Enter>mcDONALD<Enter>", "O'neil\r\nMcdonald\r\n0\r\n"},
      {"Bartholomew<Enter>fitzWILLIAMS<Enter>", "Bartholome\r\nFitzwillia\r\n0\r\n"},
      {"Ann Lee<Enter>", kAnnLee0.c_str()},                                // two words on one line
      {"<Enter>   <Enter>Ann<Enter><Enter>Lee<Enter>", kAnnLee0.c_str()},  // empty lines wait
      {"Ann<Backspace>n<Enter>Lee<Enter>", kAnnLee0.c_str()},
  };
  for (const auto& c : cases) {
    LauncherFolder folder;
    // After the names, x rings the doorbell and Enter takes the first menu entry, so each case
    // ends with status 7 and a 0 on the third line; only the names differ.
    const RunResult run = folder.Run(std::string(c.typed) + kDoorbell + "<Enter>");
    EXPECT_EQ(run.status, 7) << c.typed << run.err;
    EXPECT_EQ(folder.Read("out.dat"), c.out_dat) << c.typed;
  }
}

// The name field shows what will be kept: Enter on an empty field does
// nothing, an eleventh letter is refused with the prompts' beep, and
// Backspace gives the cell its dash back.
TEST(OpeningMode, NameFieldShowsWhatIsKept) {
  LauncherFolder folder;
  // Esc skips the intro. Christopher has eleven letters, so its last r is refused and two
  // Backspaces leave Christop. In the second field Enter after two blanks does not end the entry,
  // so both blanks are deleted before Lee is typed.
  const RunResult run = folder.Run(
      "<Esc><shot before><Enter><shot empty>Christopher<shot full><Backspace><Backspace><shot back>"
      "<Enter>  <Enter><shot blanks><Backspace><Backspace>Lee<Enter>x<Enter>");
  ASSERT_EQ(run.status, 7) << run.err;
  const struct {
    const char* shot;
    int row;
    const char* field;
  } cases[] = {
      {"empty", 13, "----------"},  // text rows and columns count from 1
      {"full", 13, "Christophe"},
      {"back", 13, "Christop--"},
      {"blanks", 18, "  --------"},
  };
  for (const auto& c : cases) {
    const test_common::ScreenImage screen =
        test_common::ScreenImage::FromFile(folder.File(std::string(c.shot) + ".vram"));
    ASSERT_TRUE(screen.Valid()) << c.shot;
    std::string field;
    // Ten columns, one for each letter a name can keep. The first name stands on row 13 and the
    // last name on row 18.
    for (int column = 21; column <= 30; ++column) field += screen.Cell(c.row, column);
    EXPECT_EQ(field, c.field) << c.shot;
  }
  // The empty Enter changed nothing on the screen.
  EXPECT_EQ(ReadVram(folder.File("before.vram")), ReadVram(folder.File("empty.vram")));
  EXPECT_EQ(folder.Read("out.dat"), "Christop\r\nLee\r\n0\r\n");
  int beeps = 0;
  // Adds 1 for a tone of exactly 800 Hz and 0 for the rest, such as the doorbell notes.
  for (const Tone& tone : ReadSoundLog(folder.File("sound.log"))) beeps += tone.hz == 800.0;
  // The refused eleventh letter accounts for the single beep, so Enter on an empty or blank field
  // has to stay silent.
  EXPECT_EQ(beeps, 1);
}

TEST(OpeningMode, MenuEntriesEndWithTheirCodesAndRewriteOutDat) {
  // P and 8 act like the arrows: P2 steps down twice to entry 2, and 8 goes up from entry 0,
  // wrapping to entry 3. In the last case x and Esc do nothing and 2 moves to entry 1.
  const struct {
    const char* keys;
    int status;
    int entry;
  } cases[] = {
      {"<Enter>", 7, 0},        {"<Down><Enter>", 6, 1}, {"P2<Enter>", 5, 2},
      {"<Up><Enter>", 8, 3},    {"8<Enter>", 8, 3},      {"<Down><Up>H<Enter>", 8, 3},
      {"x<Esc>2<Enter>", 6, 1},
  };
  for (const auto& c : cases) {
    LauncherFolder folder;
    // An older file with other names and another entry shows that the run replaces the contents
    // and does not append to them.
    folder.Write("out.dat", "Old\r\nName\r\n2\r\n");
    const RunResult run = folder.Run(std::string(kNames) + kDoorbell + c.keys);
    EXPECT_EQ(run.status, c.status) << c.keys << run.err;
    EXPECT_EQ(folder.Read("out.dat"), "Ann\r\nLee\r\n" + std::to_string(c.entry) + "\r\n")
        << c.keys;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(run.out.rfind("Loading...", 0), 0u) << c.keys;
    EXPECT_FALSE(folder.Exists("out.tmp"));
  }
}

TEST(OpeningMode, IntroDoorbellAndMenuTones) {
  LauncherFolder folder;
  ASSERT_EQ(folder.Run(std::string(kNames) + kDoorbell + "<Enter>").status, 7);
  const std::vector<Tone> tones = ReadSoundLog(folder.File("sound.log"));
  // Twelve intro tones, two doorbell notes and one menu tone, in that order; the indexes below
  // rely on it.
  ASSERT_EQ(tones.size(), 15u);
  for (int i = 0; i < 12; ++i) {  // C to D sharp of octave 1
    EXPECT_GE(tones[i].hz, 32.6) << i;
    EXPECT_LE(tones[i].hz, 38.9) << i;
    EXPECT_EQ(tones[i].length_ms, 50) << i;
  }
  const Tone& ding = tones[12];
  const Tone& dong = tones[13];
  // A tone is the timer clock divided by a whole number, so the pitch is near the note but not on
  // it: divisors 1809 and 2711 give 659.58 and 440.12 Hz.
  EXPECT_NEAR(ding.hz, 659.58, 0.01);
  EXPECT_NEAR(dong.hz, 440.12, 0.01);
  EXPECT_EQ(ding.length_ms, 250);
  EXPECT_EQ(dong.length_ms, 250);
  // Two ticks between the notes: the second starts within 2 tick periods.
  EXPECT_GE(dong.start_ms - ding.start_ms, 250u + 54u);
  // A tick lasts about 54.9 ms. A wait of two ticks can begin just before a tick, so it takes
  // between one and two periods, 54 to 110 ms on top of the 250 ms note.
  EXPECT_LE(dong.start_ms - ding.start_ms, 250u + 110u);
  EXPECT_NEAR(tones[14].hz, 659.58, 0.01);
  EXPECT_EQ(tones[14].length_ms, 250);
}

// Esc, Enter or Space during the intro, or the intro left out by its
// setting, go straight to the name entry: the same name screen, the doorbell
// as much earlier as the intro was cut short, and none of its tones.
TEST(OpeningMode, IntroCutShortGoesStraightToTheNameEntry) {
  const std::string rest = "Ann<Enter><shot name>Lee<Enter>x<Enter>";
  // This uncut run supplies the reference name screen and shows that the intro really delays the
  // doorbell by more than nine seconds.
  LauncherFolder whole;
  ASSERT_EQ(whole.Run(rest).status, 7);
  const std::vector<Tone> whole_tones = ReadSoundLog(whole.File("sound.log"));
  ASSERT_EQ(whole_tones.size(), 15u);
  LauncherFolder left_out;
  ASSERT_EQ(left_out.Run(rest, {}, {"WORDSKILLS_INTRO=short"}).status, 7);
  const std::vector<Tone> left_out_tones = ReadSoundLog(left_out.File("sound.log"));
  ASSERT_EQ(left_out_tones.size(), 3u);  // the doorbell and the menu's, no intro
  EXPECT_GT(whole_tones[12].start_ms, left_out_tones[0].start_ms + 9000);
  // A cut_at_ms of 10000 stands for the whole intro. It is both the marker for twelve expected
  // tones and the rough delay of the doorbell.
  const struct {
    const char* keys;
    const char* env;
    std::uint32_t cut_at_ms;
  } cases[] = {
      {"<wait 1000><Esc>", "", 1000},           {"<wait 1000><Enter>", "", 1000},
      {"<wait 5000><Space>", "", 5000},  // while the walkers walk
      {"<wait 1000><click 160 100>", "", 1000}, {"<Esc>", "", 0},
      {"", "WORDSKILLS_INTRO=long", 10000},  // any other value: the whole intro
  };
  for (const auto& c : cases) {
    LauncherFolder folder;
    std::vector<std::string> env;
    if (*c.env != '\0') env.push_back(c.env);
    const RunResult run = folder.Run(c.keys + rest, {}, env);
    ASSERT_EQ(run.status, 7) << c.keys << c.env << run.err;
    EXPECT_EQ(folder.Read("out.dat"), kAnnLee0) << c.keys << c.env;
    EXPECT_EQ(ReadVram(folder.File("name.vram")), ReadVram(whole.File("name.vram")))
        << c.keys << c.env;
    const std::vector<Tone> tones = ReadSoundLog(folder.File("sound.log"));
    // The cuts at 0, 1000 and 5000 ms come before any intro tone, so none may be logged. The same
    // number is then the index of the first doorbell note.
    const std::size_t intro_tones = c.cut_at_ms == 10000 ? 12 : 0;
    ASSERT_EQ(tones.size(), 3u + intro_tones) << c.keys << c.env;
    // The run without an intro gives the base time; an intro cut at 5000 ms must bring the
    // doorbell about 5000 ms after that.
    const std::uint32_t expected_ms = left_out_tones[0].start_ms + c.cut_at_ms;
    const std::uint32_t ding_ms = tones[intro_tones].start_ms;
    // The 60 ms of slack is added to the measured side, which keeps the unsigned values from
    // wrapping below zero.
    EXPECT_GE(ding_ms + 60, expected_ms) << c.keys << c.env;
    EXPECT_LE(ding_ms, expected_ms + 120) << c.keys << c.env;  // within two ticks
  }
}

TEST(OpeningMode, DoorbellTakesAnyKey) {
  for (const char* key : {"<F1>", "<Up>", "<Esc>", "<Space>", "q"}) {
    LauncherFolder folder;
    // The key must be used up by the doorbell alone. If Up also reached the menu, the cursor would
    // wrap to the last entry and the status would be 8.
    const RunResult run = folder.Run(std::string(kNames) + key + "<Enter>");
    EXPECT_EQ(run.status, 7) << key << run.err;
    EXPECT_NE(run.out.find("[Press a Key To Ring Doorbell]"), std::string::npos);
  }
}

TEST(OpeningMode, UncreatableOutDatKeepsWhatWasThere) {
  LauncherFolder folder;
  ASSERT_EQ(mkdir(folder.File("out.dat").c_str(), 0755), 0);  // a folder in the way
  // A file inside keeps the folder from being empty, so neither a plain rmdir nor a rename over it
  // can succeed, and its text shows whether anything was touched.
  folder.Write("out.dat/kept", "kept");
  const RunResult run = folder.Run(std::string(kNames) + kDoorbell + "<Enter>");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Error: Cannot open data file out.dat\n"), std::string::npos);
  EXPECT_EQ(folder.Read("out.dat/kept"), "kept");
}

// --- certificate mode ---

struct Cell {
  int row;     // top row
  int column;  // first byte column
  int cells;   // 8 x 8 cells, 2 bytes each
};

// Both ranges are half open. A cell of {101, 34, 3} covers rows 101 to 108 and byte columns 34 to
// 39.
bool InCell(const Cell& cell, int r, int c) {
  return r >= cell.row && r < cell.row + 8 && c >= cell.column && c < cell.column + 2 * cell.cells;
}

// Counts differing bytes, at most 16 for each 8 x 8 cell; an area with 0 cells gives 0.
int ChangedBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const Cell& cell) {
  int changed = 0;
  for (int r = cell.row; r < cell.row + 8; ++r) {
    for (int c = cell.column; c < cell.column + 2 * cell.cells; ++c) {
      changed += ScreenByte(a, r, c) != ScreenByte(b, r, c);
    }
  }
  return changed;
}

// Every byte that differs between the two screens lies in one of the cells.
void ExpectChangesOnlyIn(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                         const std::vector<Cell>& cells, const std::string& what) {
  int stray = 0;
  for (int r = 0; r < 200; ++r) {
    for (int c = 0; c < 80; ++c) {
      if (ScreenByte(a, r, c) == ScreenByte(b, r, c)) continue;
      bool inside = false;
      // An area with 0 cells contains no byte, so the entry for a missing title permits no change
      // at all.
      for (const Cell& cell : cells) inside = inside || InCell(cell, r, c);
      if (!inside) ++stray;
    }
  }
  EXPECT_EQ(stray, 0) << what;
}

TEST(CertificateMode, LayoutOfNameTitleAndNumbers) {
  // Titles are centred: 21 letters take 168 pixels, leaving 76 on the left, which is byte column
  // 19 at four pixels a byte. Numbers are right-aligned in two cells, so a lone 7 sits at column
  // 36 where 17 starts at 34.
  const struct {
    int game_index;
    const char* in_dat;
    Cell title;  // cells 0 for none
    Cell score;  // the digits only, without the blank cell
    Cell possible;
  } cases[] = {
      {0, " 7 \r\n 12 \r\n", {126, 19, 21}, {137, 36, 1}, {147, 30, 2}},
      {1, "17 30", {126, 21, 19}, {137, 34, 2}, {147, 30, 2}},
      {2, "\r\n3\r\n\r\n9\r\n", {126, 26, 14}, {137, 36, 1}, {147, 32, 1}},
      {3, "12\n30\n", {126, 0, 0}, {137, 34, 2}, {147, 30, 2}},
  };
  for (const auto& c : cases) {
    LauncherFolder folder;
    folder.Write("out.dat", "Ann\r\nLee\r\n" + std::to_string(c.game_index) + "\r\n");
    folder.Write("in.dat", c.in_dat);
    // The argument selects certificate mode. Space leaves the certificate, n declines the printout
    // and Enter takes the first menu entry.
    const RunResult run = folder.Run("<shot cert><Space>n<Enter>", {"x"});
    ASSERT_EQ(run.status, 7) << c.game_index << run.err;
    // The menu rewrites the third line with its own choice, so the game index that was read
    // becomes 0 in every case.
    EXPECT_EQ(folder.Read("out.dat"), kAnnLee0) << c.game_index;
    const auto shown = ReadVram(folder.File("cert.vram"));
    const auto picture = UnpackPicture(folder.File("zov_cert.cpr"));
    ASSERT_EQ(shown.size(), 16384u);
    const Cell first_name = {101, 136 / 4, 3};
    const Cell last_name = {101, 168 / 4, 3};
    const std::string what = "game " + std::to_string(c.game_index);
    ExpectChangesOnlyIn(shown, picture, {first_name, last_name, c.title, c.score, c.possible},
                        what);
    for (const Cell& cell : {first_name, last_name, c.score, c.possible}) {
      // Checking cell by cell catches a single missing letter or digit. The title is tested as a
      // whole because the blanks between its words need not change the picture.
      for (int i = 0; i < cell.cells; ++i) {
        EXPECT_GT(ChangedBytes(shown, picture, {cell.row, cell.column + 2 * i, 1}), 0)
            << what << " row " << cell.row << " cell " << i;
      }
    }
    if (c.title.cells == 0) {
      // Game index 3 has no title, so the full width of 40 cells on that line must still equal the
      // picture.
      EXPECT_EQ(ChangedBytes(shown, picture, {126, 0, 40}), 0) << what;
    } else {
      EXPECT_GT(ChangedBytes(shown, picture, c.title), 0) << what;
    }
  }
}

TEST(CertificateMode, OnlyYAndYAnswerYes) {
  const struct {
    const char* answers;
    bool printed;
    bool sorry;
  } cases[] = {
      {"yy", true, false},    {"YY", true, false},       {"yY", true, false},
      {"yn", false, true},    {"y<Enter>", false, true}, {"n", false, false},
      {"N", false, false},    {"<Enter>", false, false}, {"<Esc>", false, false},
      {"<Up>", false, false}, {"j", false, false},
  };
  for (const auto& c : cases) {
    LauncherFolder folder;
    folder.Write("out.dat", kAnnLee0);
    folder.Write("in.dat", " 7 \r\n 12 \r\n");
    // With two yes answers the x meets the printer-ready prompt. It is harmless after the sorry
    // message, since the menu ignores x.
    const std::string after = c.printed ? "x" : c.sorry ? "x" : "";
    const RunResult run = folder.Run(std::string("<Space>") + c.answers + after + "<Enter>", {"x"});
    EXPECT_EQ(run.status, 7) << c.answers << run.err;
    EXPECT_NE(run.out.find("Would You Like A Printout of Your Certificate (Y/N)? "),
              std::string::npos);
    // An empty printer.bin counts as no printout, and the existence test comes first so that a
    // missing file is not read.
    EXPECT_EQ(folder.Exists("printer.bin") && !folder.Read("printer.bin").empty(), c.printed)
        << c.answers;
    EXPECT_EQ(run.out.find("Sorry, Printout must be to an Epson.") != std::string::npos, c.sorry)
        << c.answers;
    EXPECT_EQ(run.out.find("When Printer is Ready <type a key>. ") != std::string::npos, c.printed)
        << c.answers;
  }
}

// Turns the printer stream back into a screen: line c is byte column c, its
// dot columns the rows from the bottom up, each screen byte twice.
std::vector<uint8_t> DecodeDump(const std::string& stream, std::string* error) {
  std::vector<uint8_t> vram(vpc::kVideoMemorySize, 0);
  // A plain char may be signed, so bytes such as 0x90 are converted before they are compared or
  // used in the count.
  const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(stream[i]); };
  if (stream.size() < 5 || stream.compare(0, 3, "\x1B\x33\x18") != 0) {
    *error = "no line spacing first";
    return vram;
  }
  std::size_t at = 3;
  for (int c = 0; c < 80; ++c) {
    if (at + 4 > stream.size() || byte(at) != 0x1B || byte(at + 1) != 0x4B) {
      *error = "no bit image at line " + std::to_string(c);
      return vram;
    }
    // The count is sent low byte first: 0x90 0x01 is 0x90 + 256 = 400 dot columns.
    const std::size_t n = byte(at + 2) + 256u * byte(at + 3);
    at += 4;
    // 400 is 200 rows sent twice. The length test includes the two line-end bytes, so the reads
    // further down stay inside the stream.
    if (n > 400 || n % 2 != 0 || at + n + 2 > stream.size()) {
      *error = "bad count at line " + std::to_string(c);
      return vram;
    }
    for (std::size_t k = 0; k < n / 2; ++k) {
      if (byte(at + 2 * k) != byte(at + 2 * k + 1)) *error = "dot columns not doubled";
      // The first pair is row 199 and the last possible one row 0. Rows above the last pair sent
      // keep the zero they were filled with.
      const int r = 199 - static_cast<int>(k);
      vram[vpc::RowOffset(r) + c] = byte(at + 2 * k);
    }
    // The sender stops at the highest row that is not black, so a line may be empty but may not
    // end in a zero.
    if (n > 0 && byte(at + n - 1) == 0) *error = "trailing zero bytes sent";
    at += n;
    if (byte(at) != 0x0D || byte(at + 1) != 0x0A) *error = "no line end";
    at += 2;
  }
  // The reset must be the very last two bytes. The size is compared first, so the byte reads are
  // skipped when the stream is too short.
  if (stream.size() != at + 2 || byte(at) != 0x1B || byte(at + 1) != 0x40) {
    *error = "no reset at the end";
  }
  return vram;
}

TEST(CertificateMode, PrintsThePrintablePageWithNameTitleAndNumbers) {
  LauncherFolder folder;
  folder.Write("out.dat", kAnnLee0);
  folder.Write("in.dat", "17 30");
  // Space leaves the certificate, the two y answers accept the printout, x meets the printer-ready
  // prompt and Enter ends the menu.
  const RunResult run = folder.Run("<Space>yyx<Enter>", {"x"});
  ASSERT_EQ(run.status, 7) << run.err;
  std::string error;
  const auto printed = DecodeDump(folder.Read("printer.bin"), &error);
  EXPECT_EQ(error, "");
  // The page is compared with zov_cpt.cpr, not with the zov_cert.cpr picture shown on the screen.
  const auto picture = UnpackPicture(folder.File("zov_cpt.cpr"));
  const Cell name = {101, 136 / 4, 7};
  const Cell title = {126, 76 / 4, 21};
  const Cell score = {137, 136 / 4, 2};
  const Cell possible = {147, 120 / 4, 2};
  ExpectChangesOnlyIn(printed, picture, {name, title, score, possible}, "printout");
  for (const Cell& cell : {name, title, score, possible}) {
    EXPECT_GT(ChangedBytes(printed, picture, cell), 0) << "row " << cell.row;
  }
}

TEST(CertificateMode, MissingInDatEndsBeforeAnyQuestion) {
  LauncherFolder folder;
  folder.Write("out.dat", kAnnLee0);
  // The script is empty, so the run has to end without needing a key.
  const RunResult run = folder.Run("", {"x"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Error:cannot open input data file in.dat\n"), std::string::npos);
  EXPECT_EQ(run.out.find("Would You Like"), std::string::npos);
  EXPECT_EQ(folder.Read("out.dat"), kAnnLee0);
}

TEST(CertificateMode, MissingOutDatEndsWithAMessage) {
  LauncherFolder folder;
  folder.Write("in.dat", " 7 \r\n 12 \r\n");
  const RunResult run = folder.Run("", {"x"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Error: Cannot open player data file out.dat\n"), std::string::npos);
  EXPECT_FALSE(folder.Exists("out.dat"));
}

TEST(CertificateMode, AnyArgumentAndNoOpeningPictures) {
  // The count of arguments decides the mode, not their text: even one empty string selects the
  // certificate.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"x"}, std::vector<std::string>{"certificate", "two"},
        std::vector<std::string>{""}}) {
    LauncherFolder folder;
    // Without the two opening pictures the run still has to succeed, which shows that certificate
    // mode does not depend on them.
    std::remove(folder.File("zov_shp1.cpr").c_str());
    std::remove(folder.File("zov_shp2.cpr").c_str());
    folder.Write("out.dat", "Abcdefghij\r\nO'neil\r\n2\r\n");
    folder.Write("in.dat", "3 6");
    const RunResult run = folder.Run("<Space>n<Down><Enter>", args);
    EXPECT_EQ(run.status, 6) << args.size() << run.err;
    EXPECT_EQ(run.out.find("Enter Your First Name"), std::string::npos);
    EXPECT_EQ(folder.Read("out.dat"), "Abcdefghij\r\nO'neil\r\n1\r\n");
  }
}

TEST(CertificateMode, LongNamesInOutDatAreCutTo19) {
  LauncherFolder folder;
  // The first word is cut after s, its nineteenth letter. The rest must be skipped, or tuvwxyz
  // would be taken as the last name. Single blanks separate the fields as well as line ends do.
  folder.Write("out.dat", "Abcdefghijklmnopqrstuvwxyz Lee 0");
  folder.Write("in.dat", "3 6");
  const RunResult run = folder.Run("<Space>n<Enter>", {"x"});
  EXPECT_EQ(run.status, 7) << run.err;
  EXPECT_EQ(folder.Read("out.dat"), "Abcdefghijklmnopqrs\r\nLee\r\n0\r\n");
}

}  // namespace
}  // namespace launcher_test
