// A program on the virtual PC that prints one page and then ends in the way
// its argument names: Exit, a return from main, or a signal while it idles.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/printer.h"

int main(int argc, char** argv) {
  vpc::Start(argc, argv);
  std::string how = argc > 1 ? argv[1] : "";
  // The printout of an all-black screen, sent in pieces as a program would.
  std::vector<unsigned char> page = {0x1B, 0x33, 0x18};
  for (int line = 0; line < 80; ++line) page.insert(page.end(), {0x1B, 0x4B, 0, 0, 0x0D, 0x0A});
  vpc::PrinterWrite(page.data(), page.size());
  if (how != "unfinished") vpc::PrinterWrite("\x1b@", 2);
  if (how == "exit") vpc::Exit(5);
  if (how == "idle") {
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) vpc::Halt();
  }
  return 0;
}
