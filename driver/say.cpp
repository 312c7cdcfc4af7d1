/*
 * Writes a prefixed line to standard error and flushes it.
 */
#include "driver/say.h"

#include <cstdio>

namespace driver {

void Say(const std::string& line) {
  std::fprintf(stderr, "wordskills: %s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace driver
