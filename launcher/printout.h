// The certificate on paper: a printable page drawn on the screen and sent
// to an Epson-compatible 9-pin printer as a bit image, turned a quarter
// turn clockwise, every pixel 2 x 2 dots.
#pragma once

#include <cstdint>
#include <vector>

namespace launcher {

constexpr int kBitImageLineBytes = 400;

// The dot columns of screen byte column `column` (0-79): every screen byte
// twice, from the bottom row up. Returns the count up to and including the
// last non-zero byte (0 for a blank column).
int FillBitImageLine(const std::uint8_t* video, int column,
                     std::uint8_t (&line)[kBitImageLineBytes]);

// The whole byte stream the dump sends for a display memory image.
std::vector<std::uint8_t> ScreenDumpStream(const std::uint8_t* video);

// Sends the current screen to the printer device; the screen stays as it is.
void ScreenDump();

// Draws the printable certificate for `game_index` and prints it; returns
// in text mode.
void PrintCertificate(int game_index);

}  // namespace launcher
