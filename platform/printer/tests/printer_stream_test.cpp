// The printer's setting and the page boundaries in its byte stream.
#include "platform/printer/printer_stream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vpc::printer::DestinationKind;

// A null value stands for an unset variable, so the table can hold it beside real strings, and the
// failure messages swap it for "(unset)" because a null char pointer must not be streamed.
struct DestinationCase {
  const char* value;
  DestinationKind kind;
  const char* target;
};

TEST(PrinterSetting, NamesAFileADeviceACommandOrARenderedPage) {
  // The prefix decides the kind and is cut from the target: "pdf|lp" gives kPdfCommand with "lp".
  // A bare "pdf" has neither ':' nor '|' after it, so it is an ordinary file name.
  const DestinationCase cases[] = {
      {nullptr, DestinationKind::kFile, "printout.prn"},
      {"", DestinationKind::kFile, "printout.prn"},
      {"cert.prn", DestinationKind::kFile, "cert.prn"},
      {"/dev/usb/lp0", DestinationKind::kFile, "/dev/usb/lp0"},
      {"|lp -d office", DestinationKind::kCommand, "lp -d office"},
      {"png:/tmp/page.png", DestinationKind::kPng, "/tmp/page.png"},
      {"pdf:page.pdf", DestinationKind::kPdfFile, "page.pdf"},
      {"pdf|lp", DestinationKind::kPdfCommand, "lp"},
      {"pdf", DestinationKind::kFile, "pdf"},
  };
  for (const DestinationCase& c : cases) {
    vpc::printer::Destination destination = vpc::printer::ParseDestination(c.value);
    EXPECT_EQ(destination.kind, c.kind) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(destination.target, c.target) << (c.value ? c.value : "(unset)");
  }
}

TEST(PrinterSetting, PaperIsLetterOrA4) {
  // Starting from A4 makes the next check meaningful: a null setting has to write kLetter, not
  // merely leave the variable alone.
  vpc::PaperSize paper = vpc::PaperSize::kA4;
  EXPECT_TRUE(vpc::printer::ParsePaper(nullptr, &paper));
  EXPECT_EQ(paper, vpc::PaperSize::kLetter);
  EXPECT_TRUE(vpc::printer::ParsePaper("A4", &paper));
  EXPECT_EQ(paper, vpc::PaperSize::kA4);
  EXPECT_TRUE(vpc::printer::ParsePaper("Letter", &paper));
  EXPECT_EQ(paper, vpc::PaperSize::kLetter);
  EXPECT_FALSE(vpc::printer::ParsePaper("legal", &paper));
}

TEST(PrinterSetting, LaterPagesGetTheirNumberBeforeTheExtension) {
  EXPECT_EQ(vpc::printer::PagePath("out/page.png", 1), "out/page.png");
  EXPECT_EQ(vpc::printer::PagePath("out/page.png", 2), "out/page-2.png");
  // The dot in "out.d" belongs to the folder, so the number goes at the very end; the leading dot
  // of ".hidden" does not start an extension either.
  EXPECT_EQ(vpc::printer::PagePath("out.d/page", 3), "out.d/page-3");
  EXPECT_EQ(vpc::printer::PagePath(".hidden", 2), ".hidden-2");
}

// Feeds a stream and returns the offsets of the bytes that complete a page.
std::vector<std::size_t> PageEnds(const std::vector<uint8_t>& stream) {
  // One scanner serves the whole stream, because a command such as ESC @ spans two calls and its
  // state must carry over between them.
  vpc::printer::PageScanner scanner;
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (vpc::printer::ScanByte(&scanner, stream[i])) ends.push_back(i);
  }
  return ends;
}

// The printout of an all-black screen: 485 bytes.
std::vector<uint8_t> BlankScreenDump() {
  std::vector<uint8_t> stream = {0x1B, 0x33, 0x18};
  // Each line is ESC K with a two-byte count of zero, then CR LF, so no dot data follows. The size
  // is 3 + 80 * 6 + 2 = 485 bytes.
  for (int line = 0; line < 80; ++line) stream.insert(stream.end(), {0x1B, 0x4B, 0, 0, 0x0D, 0x0A});
  stream.insert(stream.end(), {0x1B, 0x40});
  return stream;
}

TEST(PageScanner, APageEndsAtTheResetAfterIt) {
  std::vector<uint8_t> stream = BlankScreenDump();
  ASSERT_EQ(stream.size(), 485u);
  EXPECT_EQ(PageEnds(stream), std::vector<std::size_t>{484});
}

TEST(PageScanner, ResetBytesInsideBitImageDataAreData) {
  // One line whose dot columns read ESC @, then the closing reset.
  std::vector<uint8_t> stream = {0x1B, 0x40, 0x1B, 0x33, 0x18, 0x1B, 0x4B, 4,   0,
                                 0x1B, 0x40, 0x1B, 0x40, 0x0D, 0x0A, 0x1B, 0x40};
  // The reset at offsets 0 and 1 has nothing before it and ends no page. The count of 4 makes
  // offsets 9 to 12 data, so the first reset that counts is completed at 16.
  EXPECT_EQ(PageEnds(stream), std::vector<std::size_t>{16});
}

TEST(PageScanner, EachPrintoutIsItsOwnPage) {
  std::vector<uint8_t> stream = BlankScreenDump();
  std::vector<uint8_t> second = BlankScreenDump();
  // The second dump starts at offset 485, so its last byte is at 485 + 484 = 969.
  stream.insert(stream.end(), second.begin(), second.end());
  stream.insert(stream.end(), {0x1B, 0x40});  // a reset with nothing before it
  EXPECT_EQ(PageEnds(stream), (std::vector<std::size_t>{484, 969}));
}

}  // namespace
