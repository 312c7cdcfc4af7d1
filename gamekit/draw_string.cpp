// The drawing-command language of the banner: moves with or without
// drawing, colours, the eight directions. The current point and colour
// carry over from one string to the next.
#include "gamekit/draw_string.h"

#include <cctype>

#include "platform/screen4.h"

namespace gamekit {

namespace screen = vpc::screen4;

namespace {

// Where a fresh pen starts: the middle of the screen, in the foreground colour.
int g_pen_x = 160;
int g_pen_y = 100;
int g_pen_colour = 3;

// Keeps a runaway number from looping for long; no move can need more.
constexpr long kMaxNumber = 32767;
// Nothing is drawn far off the screen; keeping the pen within this range
// keeps every step's arithmetic inside int, however long the string.
constexpr long kPenLimit = 1 << 20;

int PenCoordinate(long value) {
  return static_cast<int>(value < -kPenLimit ? -kPenLimit : value > kPenLimit ? kPenLimit : value);
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Next() { return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++]))); }
  bool Take(char c) {
    if (!AtEnd() && std::toupper(static_cast<unsigned char>(text_[pos_])) == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  void SkipBlanks() {
    while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == ';')) ++pos_;
  }
  // A number with an optional sign; `fallback` when no digit follows.
  long Number(long fallback, bool* signed_value = nullptr) {
    SkipBlanks();
    int sign = 1;
    bool has_sign = false;
    if (!AtEnd() && (text_[pos_] == '+' || text_[pos_] == '-')) {
      has_sign = true;
      sign = text_[pos_] == '-' ? -1 : 1;
      ++pos_;
    }
    if (signed_value != nullptr) *signed_value = has_sign;
    if (AtEnd() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) return fallback;
    long value = 0;
    while (!AtEnd() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      value = value * 10 + (text_[pos_++] - '0');
      if (value > kMaxNumber) value = kMaxNumber;
    }
    return sign * value;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// Plots every pixel from the pen to (x, y), both ends included.
void PlotLine(int x, int y) {
  int dx = x - g_pen_x > 0 ? 1 : (x - g_pen_x < 0 ? -1 : 0);
  int dy = y - g_pen_y > 0 ? 1 : (y - g_pen_y < 0 ? -1 : 0);
  const int steps_x = (x - g_pen_x) * dx;
  const int steps_y = (y - g_pen_y) * dy;
  if (steps_x == steps_y || steps_x == 0 || steps_y == 0) {
    const int steps = steps_x > steps_y ? steps_x : steps_y;
    for (int i = 0; i <= steps; ++i)
      screen::SetPixel(g_pen_x + i * dx, g_pen_y + i * dy, g_pen_colour);
    return;
  }
  screen::Line(g_pen_x, g_pen_y, x, y, g_pen_colour);
}

void MovePen(int x, int y, bool draw, bool come_back) {
  if (draw) PlotLine(x, y);
  if (!come_back) {
    g_pen_x = x;
    g_pen_y = y;
  }
}

}  // namespace

void DrawString(std::string_view text) {
  Reader in(text);
  bool no_draw = false;    // "B": the next move only moves
  bool come_back = false;  // "N": the next move leaves the pen where it was
  while (!in.AtEnd()) {
    const char command = in.Next();
    int dx = 0;
    int dy = 0;
    switch (command) {
      case 'B':
        no_draw = true;
        continue;
      case 'N':
        come_back = true;
        continue;
      case 'C':
        g_pen_colour = static_cast<int>(in.Number(g_pen_colour)) & 3;
        continue;
      case 'M': {
        bool relative = false;
        const long x = in.Number(0, &relative);
        in.SkipBlanks();
        in.Take(',');
        const long y = in.Number(0);
        const long to_x = relative ? g_pen_x + x : x;
        const long to_y = relative ? g_pen_y + y : y;
        MovePen(PenCoordinate(to_x), PenCoordinate(to_y), !no_draw, come_back);
        no_draw = come_back = false;
        continue;
      }
      case 'U':
        dy = -1;
        break;
      case 'D':
        dy = 1;
        break;
      case 'L':
        dx = -1;
        break;
      case 'R':
        dx = 1;
        break;
      case 'E':
        dx = 1;
        dy = -1;
        break;
      case 'F':
        dx = 1;
        dy = 1;
        break;
      case 'G':
        dx = -1;
        dy = 1;
        break;
      case 'H':
        dx = -1;
        dy = -1;
        break;
      default:
        continue;  // blanks, separators and commands the game never uses
    }
    const long n = in.Number(1);
    MovePen(PenCoordinate(g_pen_x + n * dx), PenCoordinate(g_pen_y + n * dy), !no_draw, come_back);
    no_draw = come_back = false;
  }
}

}  // namespace gamekit
