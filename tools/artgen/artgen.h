// The art build: every picture drawn, packed and written, and the contact
// sheet for looking at them all at once.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

// Loads the sources and draws the picture of that file name; false if
// there is no such picture.
bool DrawPicture(const std::string& art_dir, const std::string& file, Canvas& c);
// The packed bytes of the named picture, as `build` writes them.
std::vector<uint8_t> BuildPicture(const std::string& art_dir, const std::string& file);

// Writes all ten picture files into `out_dir`; false on a write failure.
bool BuildAll(const std::string& art_dir, const std::string& out_dir);
bool WritePngs(const std::string& art_dir, const std::string& out_dir);
// All ten pictures on one PNG, each twice as wide and 2.4 times as tall as
// its pixels (a 4:3 screen of 640 x 480), with its file name above it.
bool WriteContactSheet(const std::string& art_dir, const std::string& path);

}  // namespace artgen
