// Placeholder four-colour services until the real ones land.
#include "platform/screen4.h"

namespace vpc::screen4 {
// With these bodies nothing is drawn, the cursor reads as row 1, column 1, and each pixel reads as
// 0.
void Init() {}
void ClearScreen() {}
void Locate(int, int) {}
int CursorRow() { return 1; }
int CursorColumn() { return 1; }
void Print(std::string_view, bool) {}
int GetPixel(int, int) { return 0; }
void SetPixel(int, int, int) {}
void Line(int, int, int, int, int) {}
void Box(int, int, int, int, int) {}
void FilledBox(int, int, int, int, int) {}
void Ellipse(int, int, double, int, double) {}
void Paint(int, int, int, int) {}
// Computed in full, so callers can size their buffers: 51 by 51 pixels need 334 words. Capture
// leaves such a buffer untouched.
int SpriteWords(int width_px, int height_px) { return 2 + (((width_px * 2 + 7) / 8) * height_px + 1) / 2; }
void Capture(int, int, int, int, uint16_t*) {}
void Put(int, int, const uint16_t*, PutAction) {}
void Randomize(uint32_t) {}
double Random() { return 0.0; }
}  // namespace vpc::screen4
