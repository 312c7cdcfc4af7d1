// The launcher's rules that need no machine: names, menu keys, the
// exchange files' bytes, the certificate's layout, the printer stream and
// the note table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/certificate.h"
#include "launcher/exchange_files.h"
#include "launcher/menu.h"
#include "launcher/names.h"
#include "launcher/printout.h"
#include "launcher/tones.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/video_memory.h"

namespace launcher {
namespace {

// --- names ---

TEST(CaseRule, CapitalisesFirstLetterAndLowersTheRest) {
  // Only the very first character is raised. The d in 3d stays small although it is the first
  // letter, and the apostrophe in O'neil does not begin a new word.
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"anna", "Anna"},
      {"ANNA", "Anna"},
      {"3d", "3d"},
      {"o'NEIL", "O'neil"},
      {"mcDONALD", "Mcdonald"},
      {"x", "X"},
      {"ABCDEFGHIJ", "Abcdefghij"},
  };
  for (const auto& c : cases) {
    char name[kNameFieldBytes];
    // The rule edits the name in place, so the literal is first copied into a writable buffer of
    // the real field size.
    std::snprintf(name, sizeof name, "%s", c.typed);
    ApplyCaseRule(name);
    EXPECT_STREQ(name, c.stored) << c.typed;
  }
}

// The letters beyond the tenth are dropped with their word: Bartholomew gives Bartholome, and the
// w does not come back as a word of its own.
TEST(TakeWord, OneWordAtATimeCutToTenCharacters) {
  const struct {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"anna", {"anna"}},
      {"  anna  ", {"anna"}},
      {"anna lee", {"anna", "lee"}},
      {"\tanna\t\tlee extra", {"anna", "lee", "extra"}},
      {"Bartholomew", {"Bartholome"}},
      {"Maximiliana Lee", {"Maximilian", "Lee"}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) {
    const std::string line = c.line;
    // The position carries over from call to call, so each call goes on behind the last word until
    // only blanks or nothing remain.
    std::size_t pos = 0;
    std::vector<std::string> words;
    char word[kNameFieldBytes];
    while (TakeWord(line, &pos, word)) words.push_back(word);
    EXPECT_EQ(words, c.words) << '"' << c.line << '"';
  }
}

TEST(BalloonText, CentredInTenCellsFromX16) {
  // The ten cells are 80 pixels wide. The one letter A leaves 72, half of that is 36, and 16 + 36
  // = 52.
  EXPECT_EQ(BalloonTextX("Abcdefghij"), 16);
  EXPECT_EQ(BalloonTextX("A"), 52);
  EXPECT_EQ(BalloonTextX("Goodbye,"), 24);
  EXPECT_EQ(BalloonTextX(""), 56);
}

// --- menu keys ---

TEST(MenuKeys, MergedValueIsCharacterCodeElseScanCode) {
  EXPECT_EQ(MergedKeyValue({0, vpc::kScanUp}), 72);
  EXPECT_EQ(MergedKeyValue({0, vpc::kScanDown}), 80);
  // H has character code 72, the same value as the scan code of Up, so after merging the two keys
  // cannot be told apart.
  EXPECT_EQ(MergedKeyValue({'H', 0x23}), 72);
  // The character code wins whenever it is not 0; here the scan code 0x50 alone would have meant
  // Down.
  EXPECT_EQ(MergedKeyValue({'2', 0x50}), '2');
  EXPECT_EQ(MergedKeyValue({13, vpc::kScanEnter}), 13);
}

TEST(MenuKeys, MovesWrapAndOtherKeysStay) {
  // A key that moves the cursor is used up and becomes kNoKey; others are left for the caller.
  // Capital H and P act as arrows because of their codes, while small h and p do nothing.
  const struct {
    int cursor;
    int key;
    int cursor_after;
    int key_after;
  } cases[] = {
      {0, 72, 3, kNoKey},  // Up (and H) from the first entry wraps to quit
      {3, 80, 0, kNoKey},  // Down (and P) from quit wraps to the first
      {1, 72, 0, kNoKey},     {1, 80, 2, kNoKey}, {0, '8', 3, kNoKey}, {2, '2', 3, kNoKey},
      {3, '2', 0, kNoKey},    {2, 13, 2, 13},  // Enter changes nothing; the loop ends on it
      {2, 'h', 2, 'h'},       {1, 'p', 1, 'p'},   {1, 'x', 1, 'x'},    {1, 27, 1, 27},
      {1, kNoKey, 1, kNoKey},
  };
  for (const auto& c : cases) {
    // The call writes through both pointers, so it gets copies and the table row stays as it was
    // for the failure message.
    int cursor = c.cursor;
    int key = c.key;
    ActOnKeyValue(&cursor, &key);
    EXPECT_EQ(cursor, c.cursor_after) << "cursor " << c.cursor << " key " << c.key;
    EXPECT_EQ(key, c.key_after) << "cursor " << c.cursor << " key " << c.key;
  }
}

TEST(MenuKeys, EntriesGiveTheirExitCodes) {
  const int codes[kMenuEntries] = {7, 6, 5, 8};
  for (int i = 0; i < kMenuEntries; ++i) EXPECT_EQ(kMenu[i].exit_code, codes[i]);
}

// --- out.dat and in.dat ---

TEST(PlayerFile, LinesEndInCarriageReturnLineFeed) {
  // The bytes are spelled out with their length: 3 + 2 for each name line and 1 + 2 for the number
  // line make 13.
  EXPECT_EQ(FormatPlayerFile("Ann", "Lee", 0),
            std::string("\x41\x6E\x6E\x0D\x0A\x4C\x65\x65\x0D\x0A\x30\x0D\x0A", 13));
  for (int entry = 0; entry < kMenuEntries; ++entry) {
    EXPECT_EQ(FormatPlayerFile("Abcdefghij", "O'neil", entry),
              "Abcdefghij\r\nO'neil\r\n" + std::to_string(entry) + "\r\n");
  }
}

std::FILE* TextFile(const std::string& text) {
  // A temporary file is opened in binary mode, so the carriage returns reach the scanner
  // unchanged. The caller closes it, which also deletes it.
  std::FILE* file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  // Reading must start at the beginning again, and a stream needs this repositioning between a
  // write and a read.
  std::rewind(file);
  return file;
}

TEST(PlayerFile, WordsLongerThanTheFieldAreCutTo19) {
  std::FILE* file = TextFile("Abcdefghijklmnopqrstuvwxyz Lee\r\n1\r\n");
  NameFields name;
  int index = -1;
  // The three scans share the file position, so their order is the order of the fields. The first
  // one must also consume the letters it cuts off.
  ASSERT_TRUE(ScanWord(file, name.first));
  ASSERT_TRUE(ScanWord(file, name.last));
  ASSERT_TRUE(ScanInteger(file, &index));
  std::fclose(file);
  EXPECT_STREQ(name.first, "Abcdefghijklmnopqrs");
  EXPECT_STREQ(name.last, "Lee");
  EXPECT_EQ(index, 1);
}

TEST(ScanInteger, ReadsAsPercentI) {
  // The prefix selects the base: 0x1F is 31 and 010 is octal 8. In 09 the 9 is no octal digit, so
  // reading stops after the 0. A number too large is held at 2147483647.
  const struct {
    const char* text;
    bool read;
    int value;
  } cases[] = {
      {" 7 \r\n", true, 7}, {"\r\n 12 ", true, 12}, {"-3", true, -3},
      {"+4", true, 4},      {"0x1F", true, 31},     {"010", true, 8},
      {"09", true, 0},      {"0", true, 0},         {"", false, 99},
      {"abc", false, 99},   {"-", false, 99},       {"99999999999", true, 2147483647},
  };
  for (const auto& c : cases) {
    std::FILE* file = TextFile(c.text);
    // 99 is a marker: when no number can be read, the variable must keep it.
    int value = 99;
    EXPECT_EQ(ScanInteger(file, &value), c.read) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    std::fclose(file);
  }
}

TEST(ScoreFormat, TwoCellsRightAligned) {
  EXPECT_EQ(FormatScore(7), " 7");
  EXPECT_EQ(FormatScore(17), "17");
  EXPECT_EQ(FormatScore(0), " 0");
  // Two is the least width, not a limit, so a third digit is kept.
  EXPECT_EQ(FormatScore(123), "123");
  EXPECT_EQ(FormatScore(-5), "-5");
}

// --- certificate layout ---

TEST(CertificateLayout, NameLineCentredOn160) {
  // The x is 160 minus 4 pixels per letter, with the blank between the names not counted: six
  // letters give 160 - 24 = 136. The last name follows after three letters and a blank, at 136 + 4
  // * 8 = 168.
  EXPECT_EQ(NameLineX("Ann", "Lee"), 136);
  EXPECT_EQ(LastNameX("Ann", "Lee"), 168);
  EXPECT_EQ(NameLineX("Abcdefghij", "Abcdefghij"), 160 - 8 * 10);
  EXPECT_EQ(NameLineX("A", "B"), 152);
}

TEST(CertificateLayout, TitlesByGameIndex) {
  const struct {
    int index;
    const char* title;
    int x;
  } cases[] = {
      {0, "Prefixes And Suffixes", 76}, {1, "Zov-A-Betical Order", 84}, {2, "Compound Words", 104}};
  for (const auto& c : cases) {
    ASSERT_NE(CertificateTitle(c.index), nullptr);
    EXPECT_STREQ(CertificateTitle(c.index), c.title);
    // Each letter moves the start 4 pixels left of 160: 14 letters give 160 - 56 = 104.
    EXPECT_EQ(TitleX(c.title), c.x);
  }
  // Indexes outside 0 to 2 give a null pointer, which callers have to check before using the
  // title.
  for (int index : {3, -1, 4, 100}) EXPECT_EQ(CertificateTitle(index), nullptr) << index;
}

TEST(CertificateQuestions, OnlyYMeansYes) {
  EXPECT_TRUE(IsYesAnswer('y'));
  EXPECT_TRUE(IsYesAnswer('Y'));
  for (int key : {int{'n'}, int{'N'}, 13, 27, int{' '}, 0, int{'z'}, int{'j'}})
    EXPECT_FALSE(IsYesAnswer(key)) << key;
}

// --- printer stream ---

std::vector<std::uint8_t> EmptyLines(int count) {
  std::vector<std::uint8_t> out;
  // A black column still sends its six bytes: the bit image command, a count of 0 and the line
  // end.
  for (int i = 0; i < count; ++i) out.insert(out.end(), {0x1B, 0x4B, 0x00, 0x00, 0x0D, 0x0A});
  return out;
}

// 3 bytes of line spacing, 80 lines of 6 bytes and 2 bytes of reset make 485.
TEST(ScreenDump, AllBlackScreenIs485Bytes) {
  std::vector<std::uint8_t> video(vpc::kVideoMemorySize, 0);
  std::vector<std::uint8_t> expected = {0x1B, 0x33, 0x18};
  const auto lines = EmptyLines(80);
  expected.insert(expected.end(), lines.begin(), lines.end());
  expected.insert(expected.end(), {0x1B, 0x40});
  const auto stream = ScreenDumpStream(video.data());
  EXPECT_EQ(stream.size(), 485u);
  EXPECT_EQ(stream, expected);
}

TEST(ScreenDump, PixelAtBottomLeftIsTheFirstDotPair) {
  std::vector<std::uint8_t> video(vpc::kVideoMemorySize, 0);
  // Row 199 is sent first, so one byte there gives a count of 2, and the 199 black rows above it
  // are left out.
  video[vpc::RowOffset(199)] = 0xC0;  // pixel 0, colour 3
  std::vector<std::uint8_t> expected = {0x1B, 0x33, 0x18, 0x1B, 0x4B, 0x02,
                                        0x00, 0xC0, 0xC0, 0x0D, 0x0A};
  const auto lines = EmptyLines(79);
  expected.insert(expected.end(), lines.begin(), lines.end());
  expected.insert(expected.end(), {0x1B, 0x40});
  EXPECT_EQ(ScreenDumpStream(video.data()), expected);
}

TEST(ScreenDump, PixelInTopRowMakesAFullLine) {
  std::vector<std::uint8_t> video(vpc::kVideoMemorySize, 0);
  video[5] = 0x01;  // row 0, byte column 5, rightmost pixel colour 1
  std::uint8_t line[kBitImageLineBytes];
  // Row 0 comes last, so a pixel there forces all 200 rows to be sent, twice each, even though the
  // rest of the column is black.
  EXPECT_EQ(FillBitImageLine(video.data(), 5, line), 400);
  EXPECT_EQ(line[398], 0x01);
  EXPECT_EQ(line[399], 0x01);
  EXPECT_EQ(line[0], 0x00);
  const auto stream = ScreenDumpStream(video.data());
  EXPECT_EQ(stream.size(), 485u + 400u);
  const std::size_t line5 = 3 + 5 * 6;
  EXPECT_EQ(stream[line5 + 2], 0x90);  // 400 = 0x0190, low byte first
  EXPECT_EQ(stream[line5 + 3], 0x01);
}

TEST(ScreenDump, ColumnIsReadFromTheBottomRowUp) {
  std::vector<std::uint8_t> video(vpc::kVideoMemorySize, 0);
  // Each row holds its own number, which fits in a byte, so a swapped or skipped row shows at
  // once.
  for (int r = 0; r < 200; ++r) video[vpc::RowOffset(r) + 2] = static_cast<uint8_t>(r);
  std::uint8_t line[kBitImageLineBytes];
  FillBitImageLine(video.data(), 2, line);
  for (int k = 0; k < 200; ++k) {
    ASSERT_EQ(line[2 * k], 199 - k);
    ASSERT_EQ(line[2 * k + 1], 199 - k);
  }
}

// --- notes ---

TEST(NoteTable, EqualTemperedRoundedToTwoDecimals) {
  for (int octave = 0; octave < kOctaves; ++octave) {
    for (int note = 0; note < kNotesPerOctave; ++note) {
      // 57 is the A of octave 4, 12 * 4 + 9, which gives exactly 440 Hz; each step away is a
      // twelfth of an octave.
      const double exact = 440.0 * std::pow(2.0, (12 * octave + note - 57) / 12.0);
      EXPECT_FLOAT_EQ(NoteFrequencyTable[octave][note],
                      static_cast<float>(std::round(exact * 100.0) / 100.0))
          << octave << " " << note;
    }
  }
  EXPECT_FLOAT_EQ(NoteFrequencyTable[0][0], 16.35f);
  EXPECT_FLOAT_EQ(NoteFrequencyTable[4][0], 261.63f);
  EXPECT_FLOAT_EQ(NoteFrequencyTable[7][11], 3951.07f);
}

TEST(NoteTable, DivisorsAndTheTonesHeard) {
  // The note comes first and the octave second, the reverse of the table's indexes. The quotient
  // is cut, not rounded: 2711.8 becomes 2711.
  EXPECT_EQ(ToneDivisor(4, 5), 1809);
  EXPECT_EQ(ToneDivisor(9, 4), 2711);
  EXPECT_EQ(ToneDivisor(0, 1), 36488);
  // The lowest notes give divisors above 65535, and the function returns them whole.
  EXPECT_EQ(ToneDivisor(0, 0), 72977);
  EXPECT_EQ(ToneDivisor(1, 0), 68890);
  // The tones heard: 659.5799 and 440.1254 Hz.
  EXPECT_NEAR(vpc::kPitClock_hz / ToneDivisor(4, 5), 659.58, 0.01);
  EXPECT_NEAR(vpc::kPitClock_hz / ToneDivisor(9, 4), 440.12, 0.01);
}

}  // namespace
}  // namespace launcher
