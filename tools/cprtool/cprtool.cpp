// cprtool: converts packed pictures (*.cpr) to and from 320 x 200 PNG images
// and the memory-image form, and makes the font sheet.
//
//   cprtool unpack IN.cpr OUT.png
//   cprtool pack IN.png OUT.cpr
//   cprtool raw IN.cpr OUT.img
//   cprtool unraw IN.img OUT.cpr
//   cprtool fontsheet OUT.cpr
//   cprtool --help | --version
//
// Every error is one line on standard error and exit status 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/gfx/picture_file.h"
#include "tools/cprtool/font_sheet.h"
#include "tools/cprtool/picture_io.h"
#include "wordskills_version.h"

namespace {

using launcher::gfx::kMemoryImageFileSize;
using launcher::gfx::kPackedPictureMaxSize;
using launcher::gfx::kPictureBufferSize;

// First byte of a memory-image file. Together with the exact file size it is the whole test unraw
// makes before decoding.
constexpr uint8_t kMemoryImageMarker = 0xFD;

// Ends the program at once, so callers need no error path of their own. std::exit does not destroy
// the callers' local objects; nothing that must be undone on failure may be left to their
// destructors.
[[noreturn]] void Fail(const std::string& line) {
  std::fprintf(stderr, "cprtool: %s\n", line.c_str());
  std::exit(1);
}

// Turns the convention of picture_io.h, where an empty string means success, into an exit. Code
// after a Check can rely on the step having worked.
void Check(const std::string& error) {
  if (!error.empty()) Fail(error);
}

// A picture in PictureBuffer layout, cleared.
struct Picture {
  // The zeros matter: the PNG reader and the font sheet leave the bytes between the visible parts
  // alone, and those bytes are packed too.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kPictureBufferSize, 0);
  uint8_t* data() { return bytes.data(); }
};

// Returns only a picture that unpacked to its end. A short or broken stream stops the tool here,
// before an output file is touched.
Picture ReadPacked(const std::string& path) {
  std::vector<uint8_t> stream;
  Check(cprtool::ReadWholeFile(path, &stream));
  Picture picture;
  launcher::gfx::UnpackResult result =
      launcher::gfx::UnpackPicture(stream.data(), static_cast<int>(stream.size()), picture.data());
  switch (result.end) {
    case launcher::gfx::UnpackEnd::kComplete:
      break;
    case launcher::gfx::UnpackEnd::kEndCode:
      // No break is needed after this or the cases below, because Fail does not return.
      Fail(path + ": the picture ends after " + std::to_string(result.produced) +
           " of 16000 bytes");
    case launcher::gfx::UnpackEnd::kIllegalCode:
      Fail(path + ": illegal code byte at offset " + std::to_string(result.position) + " after " +
           std::to_string(result.produced) + " bytes");
    case launcher::gfx::UnpackEnd::kTruncated:
      Fail(path + ": the stream breaks off at offset " + std::to_string(result.position) +
           " after " + std::to_string(result.produced) + " bytes");
  }
  return picture;
}

// Packs into a buffer of the largest possible size, then cuts it to the length PackPicture
// reports, so no unused tail reaches the file.
void WritePacked(const std::string& path, const uint8_t* picture) {
  std::vector<uint8_t> packed(kPackedPictureMaxSize);
  int length = launcher::gfx::PackPicture(picture, packed.data(), launcher::gfx::kLongestPeriod);
  packed.resize(length);
  Check(cprtool::WriteWholeFile(path, packed));
}

constexpr char kUsage[] =
    "usage: cprtool unpack IN.cpr OUT.png | pack IN.png OUT.cpr | raw IN.cpr OUT.img | "
    "unraw IN.img OUT.cpr | fontsheet OUT.cpr";

// Does not return either, since it ends in Fail. main depends on that: it reads argv[1] right
// after the argc test.
void Usage() {
  Fail(kUsage);
}

// --help and --version answer on standard output and end the program.
void AnswerOption(const std::string& option) {
  // An unknown option falls through both tests and returns; main then answers it with the usage
  // line, as its argument count is not 4.
  if (option == "--help") {
    std::printf(
        "%s\n"
        "Converts Word Skills pictures (*.cpr) to and from 320 x 200 PNG images in the\n"
        "four colours #000000, #55FF55, #FF5555, #FFFF55, and makes the font sheet.\n",
        kUsage);
    std::exit(0);
  }
  if (option == "--version") {
    std::printf("cprtool (Word Skills) %s\n", WORDSKILLS_VERSION);
    std::exit(0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) Usage();
  std::string command = argv[1];
  if (argc == 2) AnswerOption(command);
  // The one command with a single path, so it is handled before the count of 4 is demanded. With
  // two paths it reaches the last else and gets the usage line.
  if (command == "fontsheet" && argc == 3) {
    Picture picture;
    cprtool::DrawFontSheet(picture.data());
    WritePacked(argv[2], picture.data());
    return 0;
  }
  if (argc != 4) Usage();
  std::string in = argv[2];
  std::string out = argv[3];
  if (command == "unpack") {
    Picture picture = ReadPacked(in);
    Check(cprtool::WritePicturePng(out, picture.data()));
  } else if (command == "pack") {
    Picture picture;
    Check(cprtool::ReadPicturePng(in, picture.data()));
    WritePacked(out, picture.data());
  } else if (command == "raw") {
    Picture picture = ReadPacked(in);
    std::vector<uint8_t> image(kMemoryImageFileSize);
    launcher::gfx::MakeMemoryImage(picture.data(), image.data());
    Check(cprtool::WriteWholeFile(out, image));
  } else if (command == "unraw") {
    std::vector<uint8_t> image;
    Check(cprtool::ReadWholeFile(in, &image));
    // The size is compared first, so an empty file is refused before image[0] is read.
    if (image.size() != static_cast<size_t>(kMemoryImageFileSize) ||
        image[0] != kMemoryImageMarker) {
      Fail(in + ": not a memory-image file (" + std::to_string(kMemoryImageFileSize) +
           " bytes starting with FD)");
    }
    Picture picture;
    launcher::gfx::ReadMemoryImage(image.data(), static_cast<int>(image.size()), picture.data());
    WritePacked(out, picture.data());
  } else {
    Usage();
  }
  return 0;
}
