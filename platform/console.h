// Console text, as a PC's BIOS teletype and DOS console give it: output at
// the cursor in both video modes (copied to standard output as it is
// written), a key read without echo and buffered line input.
#pragma once

#include <string>
#include <string_view>

namespace vpc {

// Teletype output at the cursor: mode 3 light grey on black; mode 4 the
// glyph in colour 3 on colour-0 cells of 8 x 8 pixels. CR, LF, backspace and
// bell (a beep) act as on a PC; the text wraps at the right edge and the
// screen scrolls at the bottom row. "\n" alone is CR LF (C text mode).
void ConsoleWrite(std::string_view text);
void ConsolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// DOS function 08h: waits for a key and returns its character code without
// echo; an extended key returns 0 and its scan code at the next call.
int ReadCharNoEcho();

// DOS function 0Ah: reads a line with echo at the cursor, Backspace
// correcting, Enter ending it; at most `max_chars` characters are kept (a
// key beyond them beeps). Tab is kept as a tab (white space between words)
// and echoed as a blank. Returns the line without its CR.
std::string ReadLine(int max_chars = 127);

// Line input into a field of `cells` cells that shows `blank` in each cell
// not yet typed (the caller draws them): Enter on a field with nothing but
// blanks in it does nothing, a key beyond the last cell beeps and is not
// taken, and Backspace puts the blank back in the cell it clears. Otherwise
// as ReadLine.
std::string ReadFieldLine(int cells, char blank);

}  // namespace vpc
