// The ten scene pictures of the launcher, each drawn onto a canvas.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

struct PictureDef {
  const char* file;  // as the launcher names it
  void (*draw)(Canvas&);
};

const std::vector<PictureDef>& Pictures();

// The twelve parts of the greeting the walkers spell at the end of the intro.
constexpr const char* kGreeting = "READYTOPLAY!";

}  // namespace artgen
