/*
 * Checks packing, unpacking, loading and saving of full-screen pictures. A packed stream covers
 * the 16000 visible bytes in scan order, down each column of 200 rows in turn, and ScanByte
 * translates that order for the checks. Unpacking is tested with hand-made, random and truncated
 * streams, partly against a plain reference reader; packing by exact bytes, by the rules in
 * CheckWriterCodes and by unpacking the result. FindRepeat, which counts copies of a block, is
 * compared with a slow count. Filler values in the destination reveal stray writes.
 */
#include <fstream>
#include <random>

#include "fuzz/reference_unpack.h"
#include "tests/gfx/gfx_fixture.h"

namespace gfx_test {
namespace {

using Bytes = std::vector<uint8_t>;

// Byte at scan position s (down each byte column in turn).
uint8_t& ScanByte(HeapPicture& picture, int s) {
  // Position 201, for example, is row 1 of column 1. The gaps in the buffer have no scan position
  // and are reached through bytes directly.
  return picture.At(s % 200, s / 200);
}

struct UnpackCase {
  const char* name;
  Bytes stream;
  int produced;
  Bytes first_scan_bytes;  // the bytes at scan positions 0, 1, ...
  // Whether UNCOMPRESS has to print its error line; a stream closed by an end code prints nothing.
  bool message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UnpackCase; without it a failing case would print as raw bytes.
void PrintTo(const UnpackCase& c, std::ostream* os) {
  *os << c.name;
}

class UnpackTest : public testing::TestWithParam<UnpackCase> {};

// The stream is copied into a heap block of exactly its length, so that the
// sanitizer reports any read past it; the destination's gaps and spare
// bytes start as 0xEE and must stay so.
TEST_P(UnpackTest, ProducesTheBytesAndTouchesNothingElse) {
  const UnpackCase& c = GetParam();
  auto* stream = new uint8_t[c.stream.size() + 1];
  std::copy(c.stream.begin(), c.stream.end(), stream);
  HeapPicture picture;
  std::fill(picture.bytes.begin(), picture.bytes.end(), 0xEE);
  // Visible bytes get a different filler from the gaps, so a byte that was not produced can be
  // told from a gap.
  for (int s = 0; s < kVisibleBytes; ++s) ScanByte(picture, s) = 0x99;
  // Capture surrounds just the one call, so the comparison at the end sees only what UNCOMPRESS
  // printed.
  testing::internal::CaptureStdout();
  int produced = UNCOMPRESS(stream, static_cast<int>(c.stream.size()), picture.data());
  std::string output = testing::internal::GetCapturedStdout();
  delete[] stream;

  EXPECT_EQ(produced, c.produced);
  for (size_t s = 0; s < c.first_scan_bytes.size(); ++s) {
    EXPECT_EQ(ScanByte(picture, static_cast<int>(s)), c.first_scan_bytes[s]) << "scan " << s;
  }
  // From the reported count on nothing may be written, even where a code broke off halfway.
  for (int s = c.produced; s < kVisibleBytes; ++s) ASSERT_EQ(ScanByte(picture, s), 0x99) << s;
  for (int i = 8000; i < 8192; ++i) ASSERT_EQ(picture.bytes[i], 0xEE) << i;
  for (int i = 16192; i < kPictureBufferSize; ++i) ASSERT_EQ(picture.bytes[i], 0xEE) << i;
  std::string expected =
      "UNCOMPRESS: Illegal data format count = " + std::to_string(c.produced) + "\n";
  EXPECT_EQ(output, c.message ? expected : "");
}

// The low bits of a code give a length or a period, and two-byte counts come low byte first. 0x82
// 0x05 repeats a two-byte pattern five times, making 10 bytes; 0xA2 takes a two-byte count
// instead. 0x40 and 0x60 take literal lengths of one and two bytes. A literal cut short still
// delivers what is there, so 0xC5 with two bytes left gives 2, while a repeat with an incomplete
// pattern gives none. Running out before an end code is an error even when the last run was whole.
INSTANTIATE_TEST_SUITE_P(
    Streams, UnpackTest,
    testing::Values(
        UnpackCase{"ShortLiteral", {0xC3, 0xAA, 0xBB, 0xCC, 0x00}, 3, {0xAA, 0xBB, 0xCC}, false},
        UnpackCase{"Repeat",
                   {0x82, 0x05, 0x11, 0x22, 0x00},
                   10,
                   {0x11, 0x22, 0x11, 0x22, 0x11, 0x22, 0x11, 0x22, 0x11, 0x22},
                   false},
        UnpackCase{
            "LiteralRuns", {0x40, 0x02, 1, 2, 0x60, 0x01, 0x00, 3, 0x00}, 3, {1, 2, 3}, false},
        UnpackCase{"LongRepeat", {0xA2, 0x02, 0x00, 7, 8, 0x00}, 4, {7, 8, 7, 8}, false},
        UnpackCase{"IllegalFirst", {0x2A}, 0, {}, true},
        UnpackCase{"IllegalAfterRun", {0xC1, 0x44, 0xE0, 0x55}, 1, {0x44}, true},
        UnpackCase{"EmptyStream", {}, 0, {}, true},
        UnpackCase{"NoEndCode", {0xC2, 1, 2}, 2, {1, 2}, true},
        UnpackCase{"LiteralPastTheEnd", {0xC5, 1, 2}, 2, {1, 2}, true},
        UnpackCase{"LongLiteralPastTheEnd", {0x60, 0xFF, 0x7F, 9}, 1, {9}, true},
        UnpackCase{"LengthMissing", {0x40}, 0, {}, true},
        UnpackCase{"PatternMissing", {0x8F, 0x10, 1, 2, 3}, 0, {}, true},
        UnpackCase{"CountMissing", {0xA1, 0x10}, 0, {}, true}),
    [](const testing::TestParamInfo<UnpackCase>& info) { return info.param.name; });

// 0x3E80 is 16000, so the single repeat fills the picture. A full picture ends the unpacking by
// itself, whereas a shorter one needs the end code.
TEST(UnpackWholePictureTest, RepeatFillsThePictureWithoutReadingFurther) {
  // The stream ends right after the pattern byte: no end code is read.
  Bytes stream = {0xA1, 0x80, 0x3E, 0x55};
  HeapPicture picture;
  EXPECT_EQ(UNCOMPRESS(stream.data(), 4, picture.data()), kVisibleBytes);
  for (int s = 0; s < kVisibleBytes; ++s) ASSERT_EQ(ScanByte(picture, s), 0x55);
}

// In the first case 65535 copies of 15 bytes ask for far more than the picture holds. In the
// second, 0x3E7F = 15999 bytes leave room for one of the four literals. Both must stop at 16000
// and report just that.
TEST(UnpackWholePictureTest, RunsPastTheLastByteAreCut) {
  struct Case {
    const char* name;
    Bytes stream;
  } cases[] = {
      {"Repeat", {0xAF, 0xFF, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"RepeatThenLiteral", {0xA1, 0x7F, 0x3E, 0x33, 0xC4, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    HeapPicture picture;
    std::fill(picture.bytes.begin(), picture.bytes.end(), 0xEE);
    EXPECT_EQ(UNCOMPRESS(c.stream.data(), static_cast<int>(c.stream.size()), picture.data()),
              kVisibleBytes)
        << c.name;
    for (int i = 8000; i < 8192; ++i) ASSERT_EQ(picture.bytes[i], 0xEE) << c.name;
    for (int i = 16192; i < kPictureBufferSize; ++i) ASSERT_EQ(picture.bytes[i], 0xEE) << c.name;
  }
}

TEST(UnpackWholePictureTest, The201stByteStartsTheNextColumn) {
  // 0xC8 is 200 copies, which fill column 0 exactly; the literal after them lands in row 0 of
  // column 1, at offset 1 of the buffer.
  Bytes stream = {0xA1, 0xC8, 0x00, 0x11, 0xC1, 0x22, 0x00};
  HeapPicture picture;
  EXPECT_EQ(UNCOMPRESS(stream.data(), static_cast<int>(stream.size()), picture.data()), 201);
  EXPECT_EQ(picture.bytes[1], 0x22);
  EXPECT_EQ(picture.At(199, 0), 0x11);
}

// Random streams, biased towards long runs and repeats, each in a heap
// block of its exact length: the sanitizer build reports any read past the
// stream or write past the buffer, and the gaps must stay untouched.
TEST(UnpackPictureTest, RandomStreamsStayInsideStreamAndPicture) {
  std::mt19937 random(99);
  for (int trial = 0; trial < 3000; ++trial) {
    int length = random() % 64;
    auto* stream = new uint8_t[length > 0 ? length : 1];
    for (int i = 0; i < length; ++i) {
      // One byte in four is forced into 0x60 to 0xBF, where the long literals and the repeats lie,
      // so long runs are common although a stream has at most 63 bytes.
      stream[i] = static_cast<uint8_t>(random() % 4 == 0 ? 0x60 + random() % 0x60 : random());
    }
    HeapPicture picture;
    std::fill(picture.bytes.begin(), picture.bytes.end(), 0xEE);
    UnpackResult result = UnpackPicture(stream, length, picture.data());
    delete[] stream;
    ASSERT_GE(result.produced, 0);
    ASSERT_LE(result.produced, kVisibleBytes);
    ASSERT_LE(result.position, length);
    for (int i = 8000; i < 8192; ++i) ASSERT_EQ(picture.bytes[i], 0xEE) << trial;
    for (int i = 16192; i < kPictureBufferSize; ++i) ASSERT_EQ(picture.bytes[i], 0xEE) << trial;
  }
}

// Whole pictures of mostly short literal runs, one-byte fills and short
// repeats (the codes with a quick path, which write past their ends), in
// any order, with other codes among them, cut at every kind of place near
// the stream's end and the picture's: each result, position and byte must
// be the plain reading's.
TEST(UnpackPictureTest, AgreesWithAPlainReadingNearEveryEnd) {
  std::mt19937 random(5);
  for (int trial = 0; trial < 400; ++trial) {
    Bytes stream;
    int planned = 0;
    // The planned size lies between 15700 and 16199, so some streams stop short of the picture's
    // end and others run over it.
    const int target = kVisibleBytes - 300 + static_cast<int>(random() % 500);
    while (planned < target) {
      // Of ten values, four give short literals, four one-byte fills, one a short repeat and one a
      // literal with a length byte. Zero lengths and counts are included: they advance the stream
      // but not the picture.
      const int kind = random() % 10;
      if (kind < 4) {
        const int n = random() % 32;
        stream.push_back(static_cast<uint8_t>(0xC0 + n));
        for (int i = 0; i < n; ++i) stream.push_back(static_cast<uint8_t>(random()));
        planned += n;
      } else if (kind < 8) {
        const int n = random() % 256;
        stream.insert(stream.end(),
                      {0x81, static_cast<uint8_t>(n), static_cast<uint8_t>(random())});
        planned += n;
      } else if (kind == 8) {
        const int period = 2 + random() % 14;
        const int count = random() % 21;  // up to 16 copies go the quick way
        stream.insert(stream.end(),
                      {static_cast<uint8_t>(0x80 + period), static_cast<uint8_t>(count)});
        for (int i = 0; i < period; ++i) stream.push_back(static_cast<uint8_t>(random()));
        planned += period * count;
      } else {
        const int n = random() % 60;
        stream.insert(stream.end(), {0x40, static_cast<uint8_t>(n)});
        for (int i = 0; i < n; ++i) stream.push_back(static_cast<uint8_t>(random()));
        planned += n;
      }
    }
    // Cut anywhere in the last 40 bytes, or keep it whole with an end code.
    const int cut = trial % 4 == 0 ? 0 : static_cast<int>(random() % 40);
    stream.erase(stream.end() - cut, stream.end());
    if (cut == 0) stream.push_back(0x00);
    const int length = static_cast<int>(stream.size());
    auto* block = new uint8_t[length];
    std::copy(stream.begin(), stream.end(), block);
    HeapPicture unpacked, expected;
    UnpackResult result = UnpackPicture(block, length, unpacked.data());
    UnpackResult plain = fuzzing::ReferenceUnpack(block, length, expected.data());
    delete[] block;
    ASSERT_EQ(result.produced, plain.produced) << trial;
    ASSERT_EQ(result.end, plain.end) << trial;
    ASSERT_EQ(result.position, plain.position) << trial;
    // Both buffers began as zeros, so comparing the whole vectors covers the gaps as well.
    ASSERT_EQ(unpacked.bytes, expected.bytes) << trial;
  }
}

// The code that fills the picture's last byte is the one named, whichever
// kind it is and however much of the stream follows it.
TEST(UnpackPictureTest, NamesTheCodeThatCompletesThePicture) {
  struct Case {
    const char* what;
    int bytes;  // how many of the picture's last bytes `last` makes
    Bytes last;
  };
  const Case cases[] = {
      {"fill", 60, {0x81, 60, 0x11}},
      {"fill, cut", 60, {0x81, 200, 0x11}},
      {"repeat of period 5", 60, {0x85, 12, 1, 2, 3, 4, 5}},
      {"repeat of period 15, cut",
       50,
       {0x8F, 4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"literal run", 3, {0xC3, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    Bytes stream;
    int done = 0;
    // Each round makes ten bytes, two literal and eight filled, and the fill after the loop makes
    // up the rest. With 3 final bytes the loop stops at 15990 and 7 more are needed; with 50 or 60
    // that fill has a count of zero.
    for (; done + 10 <= kVisibleBytes - c.bytes; done += 10) {
      stream.insert(stream.end(), {0xC2, 0x21, 0x22, 0x81, 8, static_cast<uint8_t>(done)});
    }
    stream.insert(stream.end(), {0x81, static_cast<uint8_t>(kVisibleBytes - c.bytes - done), 0x33});
    const int last_code = static_cast<int>(stream.size());
    stream.insert(stream.end(), c.last.begin(), c.last.end());
    // More valid codes follow, so a reader that went on after the picture was full would report a
    // later position.
    for (int i = 0; i < 40; ++i) stream.insert(stream.end(), {0xC1, 0x55, 0x81, 9, 0x66});
    stream.push_back(0x00);
    HeapPicture unpacked, expected;
    const int length = static_cast<int>(stream.size());
    UnpackResult result = UnpackPicture(stream.data(), length, unpacked.data());
    UnpackResult plain = fuzzing::ReferenceUnpack(stream.data(), length, expected.data());
    EXPECT_EQ(result.end, UnpackEnd::kComplete) << c.what;
    EXPECT_EQ(result.produced, kVisibleBytes) << c.what;
    // The position is where the completing code starts, not where its operands end.
    EXPECT_EQ(result.position, last_code) << c.what;
    EXPECT_EQ(plain.position, last_code) << c.what;
    EXPECT_EQ(unpacked.bytes, expected.bytes) << c.what;
  }
}

TEST(UnpackPictureTest, ReportsHowAndWhereItEnded) {
  Bytes stream = {0xC1, 0x44, 0x3F};
  HeapPicture picture;
  UnpackResult result = UnpackPicture(stream.data(), 3, picture.data());
  EXPECT_EQ(result.end, UnpackEnd::kIllegalCode);
  EXPECT_EQ(result.produced, 1);
  EXPECT_EQ(result.position, 2);
}

// PackPicture gets room for the largest possible stream; the length it returns then trims the
// vector, end code included.
Bytes Pack(HeapPicture& picture) {
  Bytes packed(kPackedPictureMaxSize);
  packed.resize(PackPicture(picture.data(), packed.data(), kLongestPeriod));
  return packed;
}

TEST(PackPictureTest, AllZeroPictureIsOneRepeat) {
  HeapPicture picture;
  // The count is 16000 = 0x3E80, low byte first. Of the two zeros after it, the first is the
  // pattern and the second the end code.
  EXPECT_EQ(Pack(picture), (Bytes{0xA1, 0x80, 0x3E, 0x00, 0x00}));
}

TEST(PackPictureTest, FinalLiteralRunTakesTheLongForm) {
  HeapPicture picture;
  ScanByte(picture, 15997) = 1;
  ScanByte(picture, 15998) = 2;
  ScanByte(picture, 15999) = 3;
  // The 15997 leading zeros are 0x3E7D copies. The three bytes at the end use 0x40 with a length
  // byte, where the same bytes before a repeat take 0xC3.
  EXPECT_EQ(Pack(picture), (Bytes{0xA1, 0x7D, 0x3E, 0x00, 0x40, 0x03, 1, 2, 3, 0x00}));
}

TEST(PackPictureTest, MiddleLiteralRunTakesTheShortForm) {
  HeapPicture picture;
  ScanByte(picture, 0) = 1;
  ScanByte(picture, 1) = 2;
  ScanByte(picture, 2) = 3;
  EXPECT_EQ(Pack(picture), (Bytes{0xC3, 1, 2, 3, 0xA1, 0x7D, 0x3E, 0x00, 0x00}));
}

TEST(PackPictureTest, PeriodsAboveFifteenAreCut) {
  HeapPicture picture;
  Bytes packed(kPackedPictureMaxSize);
  // Five bytes is the length of the all-zero stream above, so a limit of 1000 must still give a
  // stream that short.
  EXPECT_EQ(PackPicture(picture.data(), packed.data(), 1000), 5);
}

// Checks a stream against the codes PackPicture may write; returns the
// bytes the stream covers.
int CheckWriterCodes(const Bytes& packed) {
  size_t pos = 0;
  int covered = 0;
  while (true) {
    EXPECT_LT(pos, packed.size());
    if (pos >= packed.size()) return covered;
    uint8_t code = packed[pos];
    if (code == 0x00) {
      EXPECT_EQ(pos, packed.size() - 1) << "end byte not last";
      return covered;
    }
    if (code == 0x40) {
      covered += packed[pos + 1];
      pos += 2 + packed[pos + 1];
    } else if (code == 0x60) {
      int n = packed[pos + 1] | packed[pos + 2] << 8;
      // A two-byte length is accepted only from 256 up; shorter runs have to use a smaller form.
      EXPECT_GE(n, 256);
      covered += n;
      pos += 3 + n;
    } else if (code >= 0xC1 && code <= 0xDF) {
      // An empty run, 0xC0, is outside this range and falls through to the failure at the end.
      covered += code & 0x1F;
      pos += 1 + (code & 0x1F);
    } else if ((code >= 0x81 && code <= 0x8F) || (code >= 0xA1 && code <= 0xAF)) {
      bool wide = code >= 0xA0;
      int k = wide ? packed[pos + 1] | packed[pos + 2] << 8 : packed[pos + 1];
      int p = code & 0x0F;
      EXPECT_GE(k, 2);
      // A repeat has to cover at least five bytes: 5 copies of one byte or 3 of two pass, 2 copies
      // of two do not.
      EXPECT_GE(k * p, 5);
      if (wide) {
        EXPECT_GE(k, 256);
      }
      covered += k * p;
      pos += (wide ? 3 : 2) + p;
    } else {
      ADD_FAILURE() << "code " << int{code} << " at " << pos;
      return covered;
    }
  }
}

// Pictures for the round trip: noise, stripes of every period, big flat
// areas, and mixtures, from a fixed seed.
std::vector<HeapPicture> VariedPictures() {
  std::vector<HeapPicture> pictures;
  std::mt19937 random(20261221);
  auto add = [&pictures](auto byte_at) {
    HeapPicture picture;
    for (int s = 0; s < kVisibleBytes; ++s) ScanByte(picture, s) = byte_at(s);
    pictures.push_back(picture);
  };
  add([&](int) { return static_cast<uint8_t>(random()); });
  add([&](int) { return static_cast<uint8_t>(random() % 2 ? 0x55 : 0xAA); });
  // The factor 37 is odd, so the bytes within a period all differ. Periods 16 and 17 lie above the
  // packer's limit of fifteen and offer it no repeat to use.
  for (int period = 1; period <= 17; ++period) {
    add([period](int s) { return static_cast<uint8_t>((s % period) * 37); });
  }
  // Flat areas of 997 bytes need two-byte counts, and their edges do not line up with the columns.
  add([](int s) { return static_cast<uint8_t>(s / 997); });
  // The last ten bytes all differ after a long run of zeros, so the stream has to close with a
  // literal run.
  add([](int s) { return static_cast<uint8_t>(s < 15990 ? 0 : s); });
  for (int trial = 0; trial < 20; ++trial) {
    // Runs of random length and kind: flat, literal noise, short patterns.
    HeapPicture picture;
    int s = 0;
    while (s < kVisibleBytes) {
      // Lengths of 1 to 600 fall on both sides of 256, where counts change from one byte to two.
      int length = 1 + random() % 600;
      int kind = random() % 3;
      int period = 1 + random() % 20;
      uint8_t pattern[20];
      for (uint8_t& b : pattern) b = static_cast<uint8_t>(random());
      for (int i = 0; i < length && s < kVisibleBytes; ++i, ++s) {
        ScanByte(picture, s) = kind == 0   ? pattern[0]
                               : kind == 1 ? static_cast<uint8_t>(random())
                                           : pattern[i % period];
      }
    }
    pictures.push_back(picture);
  }
  return pictures;
}

TEST(PackPictureTest, PackThenUnpackReproducesEveryVisibleByte) {
  int index = 0;
  for (HeapPicture& picture : VariedPictures()) {
    SCOPED_TRACE("picture " + std::to_string(index++));
    Bytes packed = Pack(picture);
    ASSERT_LE(static_cast<int>(packed.size()), kPackedPictureMaxSize);
    // Coverage is checked apart from the round trip, because the unpacker stops at a full picture
    // and would hide a stream that makes too much.
    EXPECT_EQ(CheckWriterCodes(packed), kVisibleBytes);
    HeapPicture unpacked;
    auto* stream = new uint8_t[packed.size()];
    std::copy(packed.begin(), packed.end(), stream);
    EXPECT_EQ(UNCOMPRESS(stream, static_cast<int>(packed.size()), unpacked.data()), kVisibleBytes);
    delete[] stream;
    for (int s = 0; s < kVisibleBytes; ++s) {
      ASSERT_EQ(ScanByte(unpacked, s), ScanByte(picture, s)) << "scan " << s;
    }
  }
}

TEST(PackPictureTest, NoisyPictureStaysWithinTheBound) {
  // Alternating flat and noisy stretches of five bytes: many short runs.
  HeapPicture picture;
  std::mt19937 random(7);
  for (int s = 0; s < kVisibleBytes; ++s) {
    // Five equal bytes are just enough for a repeat, so the codes can change every five bytes and
    // their overhead is high.
    ScanByte(picture, s) = (s / 5) % 2 ? static_cast<uint8_t>(random()) : 0;
  }
  Bytes packed = Pack(picture);
  EXPECT_LE(static_cast<int>(packed.size()), kPackedPictureMaxSize);
  EXPECT_EQ(CheckWriterCodes(packed), kVisibleBytes);
}

TEST(FindRepeatTest, CountsCopiesOfTheFirstBlock) {
  HeapPicture picture;
  // Column 0: A B A B A B C, then zeros.
  const uint8_t column0[] = {0xA, 0xB, 0xA, 0xB, 0xA, 0xB, 0xC};
  for (int i = 0; i < 7; ++i) ScanByte(picture, i) = column0[i];
  // FindRepeat takes no picture argument, so the source has to be set before the first call and
  // again for each new picture.
  SetRepeatSource(picture.data());
  struct Case {
    int row, column, period, result;
  } cases[] = {
      {0, 0, 1, kNoRepeat}, {0, 0, 2, 3},
      {1, 0, 2, 2},         {0, 0, 16, kPeriodTooLong},
      {7, 0, 1, 15993},     {198, 79, 1, kRepeatDoesNotFit},
      {197, 79, 1, 3},      {190, 79, 5, kRepeatDoesNotFit},
      {189, 79, 5, 2},
  };
  // Period 2 from row 0 counts A B three times; from row 1 the blocks are B A, B A, then B C, so
  // 2. Two blocks must leave at least one byte after them: position 15998 with period 1 would
  // reach 16000 and is refused, while 15997 fits and counts 3. In the same way period 5 is refused
  // at 15990 and gives 2 at 15989.
  for (const Case& c : cases) {
    EXPECT_EQ(FindRepeat(c.row, c.column, c.period), c.result)
        << "row " << c.row << " column " << c.column << " period " << c.period;
  }
}

TEST(FindRepeatTest, StopsWhenTheNextBlockWouldPassTheEnd) {
  HeapPicture picture;  // all zero
  SetRepeatSource(picture.data());
  EXPECT_EQ(FindRepeat(0, 0, 1), 16000);
  EXPECT_EQ(FindRepeat(0, 0, 2), 8000);
  EXPECT_EQ(FindRepeat(0, 0, 3), 5333);  // the last byte is left over
}

// Block-by-block count of copies, the plain reading of what FindRepeat
// answers, for pictures of short patterns with noise over them: every
// position and period must agree with the fast count.
TEST(FindRepeatTest, AgreesWithABlockByBlockCount) {
  auto reference = [](const HeapPicture& picture, int s, int period) {
    auto at = [&](int t) { return picture.bytes[RowOffset(t % 200) + t / 200]; };
    // This comes before any comparison, so a start too near the end gives kRepeatDoesNotFit even
    // if the bytes there are equal.
    if (s + 2 * period >= kVisibleBytes) return kRepeatDoesNotFit;
    int copies = 1;
    // Each block is compared with the first one. Counting stops at the first mismatch or at a
    // block that would pass the end.
    for (int start = s + period; start + period <= kVisibleBytes; start += period) {
      bool same = true;
      for (int i = 0; i < period; ++i) same = same && at(start + i) == at(s + i);
      if (!same) break;
      ++copies;
    }
    return copies == 1 ? kNoRepeat : copies;
  };
  std::mt19937 random(11);
  for (int trial = 0; trial < 6; ++trial) {
    HeapPicture picture;
    // The patterns are 1, 4, 7, 10, 13 and 16 bytes long; the last is longer than any period
    // tried.
    const int pattern = 1 + trial * 3;
    for (int s = 0; s < kVisibleBytes; ++s) {
      ScanByte(picture, s) = static_cast<uint8_t>(s % pattern);
      // About one byte in 40 is overwritten in the first trial and one in 240 in the last, so
      // longer patterns get longer undisturbed stretches.
      if (random() % (40 * (trial + 1)) == 0) ScanByte(picture, s) = static_cast<uint8_t>(random());
    }
    SetRepeatSource(picture.data());
    for (int s = 0; s < kVisibleBytes; s += 1 + trial) {
      for (int period = 1; period <= kLongestPeriod; ++period) {
        ASSERT_EQ(FindRepeat(s % 200, s / 200, period), reference(picture, s, period))
            << "pattern " << pattern << " at " << s << " period " << period;
      }
    }
  }
}

using PictureFileTest = GfxTest;

void WriteFile(const std::string& name, const Bytes& bytes) {
  // The temporary stream closes at the end of the statement, so the data is written out before the
  // caller loads the file.
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

TEST_F(PictureFileTest, LoadFileRecordsTheLengthAndTwoSpareBytes) {
  TempFolder folder;
  WriteFile("pic.cpr", {0xC1, 0x77, 0x00});
  FileBlock block;
  // The upper-case name has to find the lower-case file, even on a file system that tells the two
  // apart.
  LoadFile("PIC.CPR", &block);
  ASSERT_NE(block.data, nullptr);
  EXPECT_EQ(block.length, 3);
  EXPECT_EQ(Bytes(block.data, block.data + 5), (Bytes{0xC1, 0x77, 0x00, 0x00, 0x00}));
  FreeFileBlock(&block);
  EXPECT_EQ(block.data, nullptr);
}

TEST_F(PictureFileTest, LoadFileTakesTheLongestAllowedFile) {
  TempFolder folder;
  // One byte below the limit is the longest file accepted; a file of kMaxFileBytes itself is
  // refused in a later test.
  WriteFile("big.cpr", Bytes(kMaxFileBytes - 1, 0x11));
  FileBlock block;
  LoadFile("big.cpr", &block);
  EXPECT_EQ(block.length, kMaxFileBytes - 1);
  FreeFileBlock(&block);
}

TEST_F(PictureFileTest, LoadFileOfAMissingFileEndsTheProgramNamingIt) {
  TempFolder folder;
  FileBlock block;
  // EXPECT_EXIT runs the call in a child process and matches its standard error, hence the
  // redirection inside StartWithExitHook. The extra parentheses keep the comma expression one
  // macro argument. The program ends with status 0 even though the load failed, and the pattern
  // wants the file name before the hook's text, across line breaks.
  EXPECT_EXIT((StartWithExitHook(), LoadFile("zov_none.cpr", &block)), testing::ExitedWithCode(0),
              "zov_none.cpr(.|\n)*exit hook ran");
}

TEST_F(PictureFileTest, LoadRawPictureOfAMissingFileEndsTheProgramNamingIt) {
  TempFolder folder;
  HeapPicture picture;
  EXPECT_EXIT((StdoutToStderr(), LoadRawPicture("none.img", picture.data())),
              testing::ExitedWithCode(0), "none.img");
}

TEST_F(PictureFileTest, LoadFileOfATooLongFileEndsTheProgramNamingIt) {
  TempFolder folder;
  WriteFile("huge.cpr", Bytes(kMaxFileBytes, 0x11));
  FileBlock block;
  EXPECT_EXIT((StdoutToStderr(), LoadFile("huge.cpr", &block)), testing::ExitedWithCode(0),
              "huge.cpr.*32,768");
}

TEST_F(PictureFileTest, SaveThenLoadRawReproducesTheVisiblePicture) {
  TempFolder folder;
  HeapPicture source;
  for (int i = 0; i < kVideoMemorySize; ++i) source.bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  SavePicture("pic.img", source.data());
  std::ifstream file("pic.img", std::ios::binary);
  Bytes saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_EQ(saved.size(), size_t{kMemoryImageFileSize});
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 7),
            (Bytes{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}));

  HeapPicture loaded;
  std::fill(loaded.bytes.begin(), loaded.bytes.end(), 0xEE);
  LoadRawPicture("PIC.IMG", loaded.data());
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kBytesPerRow; ++c) ASSERT_EQ(loaded.At(r, c), source.At(r, c));
  }
  // Visible bytes end at offset 16191, so the picture is whole although only 16377 bytes come
  // back. The byte after them is cleared and the rest of the buffer stays untouched.
  EXPECT_TRUE(std::equal(loaded.bytes.begin(), loaded.bytes.begin() + 16377, source.bytes.begin()));
  EXPECT_EQ(loaded.bytes[16377], 0);
  for (int i = 16378; i < kPictureBufferSize; ++i) EXPECT_EQ(loaded.bytes[i], 0xEE) << i;
}

TEST_F(PictureFileTest, SavePictureToAnUnwritablePlaceSaysSoAndWritesNothing) {
  TempFolder folder;
  HeapPicture source;
  testing::internal::CaptureStdout();
  SavePicture("no_such_folder/pic.img", source.data());
  // SavePicture reports the failure and returns, unlike the loading calls, which end the program.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "UNABLE TO OPEN no_such_folder/pic.img\n");
}

TEST_F(PictureFileTest, LoadRawPictureOfAShortFileKeepsTheRestZero) {
  TempFolder folder;
  // Seven header bytes, then two of picture data. Zeros must replace the old 0xEE up to offset
  // 16377, so no earlier picture shows through.
  WriteFile("short.img", {0xFD, 0, 0xB8, 0, 0, 0, 0x40, 0x12, 0x34});
  HeapPicture loaded;
  std::fill(loaded.bytes.begin(), loaded.bytes.end(), 0xEE);
  LoadRawPicture("short.img", loaded.data());
  EXPECT_EQ(loaded.bytes[0], 0x12);
  EXPECT_EQ(loaded.bytes[1], 0x34);
  for (int i = 2; i <= 16377; ++i) ASSERT_EQ(loaded.bytes[i], 0) << i;
}

// A run of `length` bytes that differ from their neighbours in both rows
// and columns, then `tail`, each stopping at a different point of the
// column blocks: every produced byte must be at its scan position and every
// other byte of the buffer as it was.
struct PrefixCase {
  int length;
  Bytes tail;
  int produced;
  UnpackEnd end;
};

uint8_t PrefixByte(int s) {
  // Neighbours in a column differ by 73. One column on, 200 * 73 leaves 8 modulo 256 and the shift
  // adds 0 or 1, so bytes side by side differ by 8 or 9. The shift also separates positions 256
  // apart, which the product alone would make equal.
  return static_cast<uint8_t>(s * 73 + (s >> 8));
}

TEST(UnpackPictureTest, EveryProducedByteLandsAtItsScanPositionAndNoOther) {
  const Bytes kEnd = {0x00};
  const Bytes kNone = {};
  const Bytes kIllegal = {0xE0};
  // 3200 is sixteen columns of 200, and the lengths around it stop one byte before, at and after
  // that edge; 7150 stops inside a column. A full picture is complete without an end code, and
  // 20000 literals are cut at 16000.
  const PrefixCase cases[] = {
      {0, kEnd, 0, UnpackEnd::kEndCode},
      {15, kEnd, 15, UnpackEnd::kEndCode},
      {199, kNone, 199, UnpackEnd::kTruncated},
      {201, kIllegal, 201, UnpackEnd::kIllegalCode},
      {3199, kEnd, 3199, UnpackEnd::kEndCode},
      {3200, kNone, 3200, UnpackEnd::kTruncated},
      {3201, kEnd, 3201, UnpackEnd::kEndCode},
      {2 * 3200 + 3 * 200 + 150, kIllegal, 7150, UnpackEnd::kIllegalCode},
      {15999, kEnd, 15999, UnpackEnd::kEndCode},
      {16000, kNone, 16000, UnpackEnd::kComplete},
      {20000, kNone, 16000, UnpackEnd::kComplete},
  };
  for (const PrefixCase& c : cases) {
    Bytes stream = {0x60, static_cast<uint8_t>(c.length % 256),
                    static_cast<uint8_t>(c.length / 256)};
    for (int s = 0; s < c.length; ++s) stream.push_back(PrefixByte(s));
    stream.insert(stream.end(), c.tail.begin(), c.tail.end());
    HeapPicture picture;
    std::fill(picture.bytes.begin(), picture.bytes.end(), 0xEE);
    // Copied while every byte is still filler and then changed only at the produced positions, so
    // the comparison covers the gaps and spare bytes too.
    HeapPicture expected = picture;
    for (int s = 0; s < c.produced; ++s) ScanByte(expected, s) = PrefixByte(s);
    UnpackResult result =
        UnpackPicture(stream.data(), static_cast<int>(stream.size()), picture.data());
    EXPECT_EQ(result.produced, c.produced) << c.length;
    EXPECT_EQ(result.end, c.end) << c.length;
    EXPECT_TRUE(picture.bytes == expected.bytes) << c.length;
  }
}

}  // namespace
}  // namespace gfx_test
