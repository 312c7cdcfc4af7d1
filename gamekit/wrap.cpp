// Printing a long text over several rows, broken at blanks and hyphens.
#include "gamekit/wrap.h"

#include <cstdio>

#include "gamekit/pauses.h"
#include "gamekit/screen.h"
#include "platform/machine.h"
#include "platform/screen4.h"

namespace gamekit {

namespace screen = vpc::screen4;

void PrintWrapped(std::string_view text, int row, int width, int start_column, int spacing) {
  const size_t line_width = width > 0 ? static_cast<size_t>(width) : 1;
  if (text.size() <= line_width && start_column == 0) {
    PrintCentred(row, text);
    return;
  }
  // Centring only applies to a text that fits; a longer one starts at the left.
  const int column = start_column > 0 ? start_column : 1;
  std::string_view rest = text;
  for (;;) {
    screen::Locate(row, column);
    if (rest.size() < line_width) {
      screen::Print(rest, true);
      return;
    }
    size_t p = line_width;
    while (p >= 1 && rest[p - 1] != ' ' && rest[p - 1] != '-') --p;
    if (p == 0) {
      screen::Print("", true);
      screen::Print("\aWORD TOO LONG", false);
      std::fputs("WORD TOO LONG\n", stderr);
      Pause();  // long enough to be read before the program ends
      vpc::Exit(1);
    }
    // A hyphen stays at the end of its row: it belongs to the word.
    screen::Print(rest.substr(0, p), true);
    rest.remove_prefix(p);
    row += spacing == 1 ? 1 : 2;
  }
}

}  // namespace gamekit
