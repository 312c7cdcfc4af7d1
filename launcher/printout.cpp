/*
 * Prints the certificate by drawing it on the graphics screen and sending display memory to the
 * printer as bit images. PrintCertificate prepares the screen, ScreenDump reads it, and
 * ScreenDumpStream turns each byte column into one print line through FillBitImageLine. Column 0
 * prints first and the bottom screen row comes leftmost, which gives the quarter turn.
 */
#include "launcher/printout.h"

#include "launcher/certificate.h"
#include "launcher/exchange_files.h"
#include "launcher/gfx/gfx.h"
#include "launcher/resources.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/speech.h"

namespace launcher {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
// Line spacing 24/216 inch, the height of the eight pins, so lines touch.
constexpr std::uint8_t kLineSpacing[] = {kEsc, '3', 24};
constexpr std::uint8_t kLineEnd[] = {0x0D, 0x0A};
constexpr std::uint8_t kReset[] = {kEsc, '@'};
constexpr std::uint8_t kBitImage = 'K';  // single density, then the count low, high

void Append(std::vector<std::uint8_t>* out, const std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) out->push_back(bytes[i]);
}

}  // namespace

// Doubling the bytes turns 200 rows into 400 dot columns. The count trims the blank tail: if just
// the bottom row is set it is 2, if the top row is set it is 400.
int FillBitImageLine(const std::uint8_t* video, int column,
                     std::uint8_t (&line)[kBitImageLineBytes]) {
  int used = 0;
  for (int k = 0; k < gfx::kScreenRows; ++k) {
    const std::uint8_t byte = video[gfx::RowOffset(gfx::kScreenRows - 1 - k) + column];
    line[2 * k] = byte;
    line[2 * k + 1] = byte;
    if (byte != 0) used = 2 * k + 2;
  }
  return used;
}

std::vector<std::uint8_t> ScreenDumpStream(const std::uint8_t* video) {
  std::vector<std::uint8_t> out;
  Append(&out, kLineSpacing, sizeof kLineSpacing);
  std::uint8_t line[kBitImageLineBytes];
  for (int column = 0; column < gfx::kBytesPerRow; ++column) {
    const int used = FillBitImageLine(video, column, line);
    // The printer wants the count as low byte, then high byte: 400 is 0x190 and goes out as 0x90,
    // 0x01. A blank column sends a count of 0, and its line end still moves the paper on.
    const std::uint8_t header[] = {kEsc, kBitImage, static_cast<std::uint8_t>(used & 0xFF),
                                   static_cast<std::uint8_t>(used >> 8)};
    Append(&out, header, sizeof header);
    Append(&out, line, static_cast<std::size_t>(used));
    Append(&out, kLineEnd, sizeof kLineEnd);
  }
  // Puts the printer back to its defaults, so the narrow line spacing does not carry over into
  // later printing.
  Append(&out, kReset, sizeof kReset);
  return out;
}

void ScreenDump() {
  const std::vector<std::uint8_t> stream = ScreenDumpStream(gfx::ScreenMemory());
  vpc::PrinterWrite(stream.data(), stream.size());
}

void PrintCertificate(int game_index) {
  LoadPicture("zov_cpt.cpr", PictureBufferB);
  gfx::SetVideoMode(3);
  vpc::ConsoleWrite("When Printer is Ready <type a key>. ");
  vpc::Say("When the printer is ready, type a key.");
  vpc::DropTypeAhead();
  // The page is drawn after this wait, because the prompt needs text mode.
  ReadKeyPress();
  gfx::SetVideoMode(4);
  gfx::SelectPalette(0);
  gfx::ShowPicture(PictureBufferB);
  DrawNameAndTitle(TextDraw::kOpaque, game_index);
  int score = 0;
  int possible = 0;
  std::string refusal;
  if (!ReadScoreFile(&score, &possible, &refusal)) ExitCannotOpenScoreFile(refusal);
  DrawScores(TextDraw::kOpaque, score, possible);
  // Has to come before the switch to text mode, since the dump reads the picture out of display
  // memory.
  ScreenDump();
  gfx::SetVideoMode(3);
}

}  // namespace launcher
