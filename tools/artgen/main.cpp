// artgen: draws the launcher's scene pictures from data/art/.
//   artgen [--art DIR] build [OUT_DIR]    the ten .cpr files (default: data/)
//   artgen [--art DIR] png OUT_DIR        each picture as a PNG
//   artgen [--art DIR] sheet OUT.png      the contact sheet
//   artgen [--art DIR] scenes OUT.png     the scenes put together, with data/chrset.cpr
#include <cstdio>
#include <string>

#include "tools/artgen/artgen.h"
#include "tools/artgen/scene_sheet.h"

namespace {

int Usage() {
  std::fprintf(
      stderr,
      "usage: artgen [--art DIR] build [OUT_DIR] | png OUT_DIR | sheet OUT.png | scenes OUT.png\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string art_dir = WORDSKILLS_ART_DIR;
  int i = 1;
  if (i + 1 < argc && std::string(argv[i]) == "--art") {
    art_dir = argv[i + 1];
    i += 2;
  }
  if (i >= argc) return Usage();
  const std::string command = argv[i];
  const char* target = i + 1 < argc ? argv[i + 1] : nullptr;
  if (command == "build")
    return artgen::BuildAll(art_dir, target ? target : WORDSKILLS_DATA_OUT) ? 0 : 1;
  if (command == "png" && target) return artgen::WritePngs(art_dir, target) ? 0 : 1;
  if (command == "sheet" && target) return artgen::WriteContactSheet(art_dir, target) ? 0 : 1;
  if (command == "scenes" && target)
    return artgen::WriteScenes(art_dir, std::string(WORDSKILLS_DATA_OUT) + "/chrset.cpr", target)
               ? 0
               : 1;
  return Usage();
}
