// The four-colour screen services of the affix game: a 40 x 25 text grid
// over the 320 x 200 graphics screen, lines, boxes, ellipses, flood fill,
// rectangle capture and put. All drawing goes
// into the display memory of video.h; pixels outside the screen are never
// written.
#pragma once

#include <cstdint>
#include <string_view>

namespace vpc::screen4 {

// Sets the four-colour mode with 40 text columns, clears the screen,
// background colour 0, palette 0, cursor at row 1, column 1.
void Init();
void ClearScreen();

// Text grid: rows 1-25, columns 1-40. Print draws whole 8 x 8 cells, the
// glyph in colour 3 on colour 0; a print that runs past column 40 goes on in
// the next row; the bell character beeps. With end_line the cursor goes to
// column 1 of the next row, else it stays just after the text.
void Locate(int row, int column);
int CursorRow();
int CursorColumn();
void Print(std::string_view text, bool end_line);

int GetPixel(int x, int y);  // 0 outside the screen
void SetPixel(int x, int y, int colour);

void Line(int x1, int y1, int x2, int y2, int colour);
void Box(int x1, int y1, int x2, int y2, int colour);        // outline
void FilledBox(int x1, int y1, int x2, int y2, int colour);  // corners in either order

// Ellipse by centre and radius; aspect below 1 shrinks the vertical radius
// (radius * aspect), above 1 the horizontal one (radius / aspect).
void Ellipse(int cx, int cy, double radius, int colour, double aspect);

// Flood fill from (x, y) with `paint`, bounded by pixels of `border`.
void Paint(int x, int y, int paint, int border);

// SpriteImage words: word 0 width in bits (2 per pixel), word 1 height,
// then the rows as one byte stream, ceil(bits / 8) bytes a row, laid into
// the words low byte first.
int SpriteWords(int width_px, int height_px);  // words needed, header included
void Capture(int x1, int y1, int x2, int y2, uint16_t* image);
enum class PutAction { kXor, kCopy, kInvert };
void Put(int x, int y, const uint16_t* image, PutAction action);

}  // namespace vpc::screen4
