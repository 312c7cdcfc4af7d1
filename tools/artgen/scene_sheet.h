// The launcher's scenes put together from the pictures the way it draws
// them, for looking at the art in place: the intro, the doorbell greeting,
// the menu and the certificate, with sample text in the font sheet.
#pragma once

#include <string>

namespace artgen {

// Writes the scene moments, each at 640 x 480 (4:3), two to a row, into one
// PNG; false on a write failure or a missing font sheet.
bool WriteScenes(const std::string& art_dir, const std::string& font_file, const std::string& path);

}  // namespace artgen
