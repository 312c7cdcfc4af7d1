// The scene pictures as the launcher sees them: unpacked from data/ with the
// toolkit's own reader, cut where the launcher cuts them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "launcher/gfx/picture_file.h"
#include "launcher/gfx/screen.h"
#include "platform/video_memory.h"
#include "tools/artgen/artgen.h"

namespace {

using launcher::gfx::RowOffset;

const std::string kDataDir = WORDSKILLS_DATA_DIR;

// A file that can't be opened gives an empty vector, not an error, so callers have to check for
// emptiness themselves.
std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An unpacked picture, pixel by pixel.
struct Picture {
  // The buffer starts zeroed and produced starts at 0, so a picture that was never unpacked reads
  // as colour 0 everywhere.
  std::vector<uint8_t> buffer = std::vector<uint8_t>(launcher::gfx::kPictureBufferSize, 0);
  int produced = 0;
  int At(int x, int y) const { return vpc::PixelValue(buffer.data(), x, y); }
};

// Each file is read and unpacked once, then shared by the tests. Handing out references is sound
// because a std::map doesn't move its elements when later files are added. A file that is missing
// is cached too, as a blank picture with produced at 0, and isn't tried again.
const Picture& Load(const std::string& file) {
  static std::map<std::string, Picture> cache;
  auto it = cache.find(file);
  if (it != cache.end()) return it->second;
  Picture& p = cache[file];
  std::vector<uint8_t> bytes = ReadFileBytes(kDataDir + "/" + file);
  if (!bytes.empty())
    p.produced =
        launcher::gfx::UNCOMPRESS(bytes.data(), static_cast<int>(bytes.size()), p.buffer.data());
  return p;
}

struct Rect {
  int x, y, w, h;
};

const char* const kFiles[] = {"zov_shp1.cpr", "zov_shp2.cpr", "zov_hse.cpr",  "zov_door.cpr",
                              "zov_dor2.cpr", "zov_ins.cpr",  "zov_shp3.cpr", "zov_shp4.cpr",
                              "zov_cert.cpr", "zov_cpt.cpr"};

// A missing file shows up here as 0 bytes produced. This matters because a blank picture would
// satisfy the checks further down that only look for black pixels.
TEST(ScenePictures, EveryFileUnpacksToAWholePicture) {
  for (const char* file : kFiles) {
    SCOPED_TRACE(file);
    EXPECT_EQ(Load(file).produced, launcher::gfx::kVisibleBytes);
  }
}

TEST(ScenePictures, BuildingAgainFromTheSourcesGivesTheSameBytes) {
  for (const char* file : kFiles) {
    SCOPED_TRACE(file);
    const std::vector<uint8_t> built = artgen::BuildPicture(kDataDir + "/art", file);
    // A failed build and an unreadable data file would both be empty and compare equal, so
    // emptiness is ruled out first. The assertion ends the whole test, leaving later files
    // untried.
    ASSERT_FALSE(built.empty());
    EXPECT_TRUE(built == ReadFileBytes(kDataDir + "/" + file));
  }
}

// Image and mask pairs as the launcher draws them: screen = (screen AND
// mask) XOR image.
struct MaskedPair {
  // The mask has only a corner, since its width and height are those of the image rectangle.
  const char* what;
  const char* image_file;
  Rect image;
  const char* mask_file;
  int mask_x, mask_y;
};

const MaskedPair kMaskedPairs[] = {
    {"menu sprite 1", "zov_shp3.cpr", {0, 0, 88, 113}, "zov_shp3.cpr", 88, 0},
    {"menu sprite 2", "zov_shp3.cpr", {176, 115, 60, 31}, "zov_shp3.cpr", 176, 155},
    {"menu sprite 3", "zov_shp4.cpr", {0, 0, 88, 112}, "zov_shp4.cpr", 88, 0},
    {"menu sprite 4", "zov_shp4.cpr", {0, 125, 100, 53}, "zov_shp4.cpr", 104, 125},
    {"sprite 5 with sprite 4's mask",
     "zov_shp4.cpr",
     {208, 125, 100, 53},
     "zov_shp4.cpr",
     104,
     125},
    {"speech balloon", "zov_door.cpr", {0, 129, 124, 62}, "zov_door.cpr", 128, 129},
    {"host through the door mask", "zov_shp1.cpr", {0, 0, 104, 152}, "zov_dor2.cpr", 84, 0},
};

// Where the mask is 3 the AND keeps the background, so the image must be 0 there or the XOR would
// alter it. Where the mask is 0 the background is wiped and the image's colour lands unchanged. A
// mask of 1 or 2 would keep half of a pixel's bits and mix the two colours.
TEST(ScenePictures, EveryMaskLetsTheBackgroundShowOnlyAroundItsImage) {
  for (const MaskedPair& pair : kMaskedPairs) {
    SCOPED_TRACE(pair.what);
    const Picture& image = Load(pair.image_file);
    const Picture& mask = Load(pair.mask_file);
    int see_through = 0, covered = 0, bad = 0;
    for (int j = 0; j < pair.image.h && pair.image.y + j < 200; ++j)
      for (int i = 0; i < pair.image.w; ++i) {
        const int m = mask.At(pair.mask_x + i, pair.mask_y + j);
        const int c = image.At(pair.image.x + i, pair.image.y + j);
        // One pixel may be counted by more than one of these checks, for example mask 3 under
        // colour 1 counts twice. That does no harm, as the total only has to be 0.
        if (m != 0 && m != 3) ++bad;
        if (m == 3 && c != 0) ++bad;
        if (c != 0 && m != 0) ++bad;
        (m == 3 ? see_through : covered) += 1;
      }
    EXPECT_EQ(bad, 0);
    // These two bounds reject a mask that is all one value. For the 60 by 31 sprite, more than 232
    // of its 1860 pixels must be covered.
    EXPECT_GT(see_through, 0);
    EXPECT_GT(covered, pair.image.w * pair.image.h / 8);
  }
}

// Sprite 5 is drawn with sprite 4's mask, so both need the same silhouette. Only ink against no
// ink is compared, so their colours may differ. This is stricter than the mask test, which accepts
// black image pixels under a covering mask.
TEST(ScenePictures, SpriteFiveHasExactlySpriteFoursOutline) {
  const Picture& p = Load("zov_shp4.cpr");
  int differ = 0;
  for (int j = 0; j < 53; ++j)
    for (int i = 0; i < 100; ++i)
      if ((p.At(i, 125 + j) != 0) != (p.At(208 + i, 125 + j) != 0)) ++differ;
  EXPECT_EQ(differ, 0);
}

// Every piece the launcher grabs, by file.
struct Piece {
  const char* what;
  Rect r;
};

// The table is built on the first call and kept. Files without an entry, such as the house and the
// certificates, aren't checked for stray pixels. Pieces may overlap: pose B and piece B of
// zov_shp1.cpr share x 228-231, y 87-126.
const std::map<std::string, std::vector<Piece>>& PiecesByFile() {
  static const std::map<std::string, std::vector<Piece>> pieces = [] {
    std::map<std::string, std::vector<Piece>> m;
    auto& shp1 = m["zov_shp1.cpr"];
    shp1 = {{"host pose A", {0, 0, 104, 152}}, {"host pose B", {228, 0, 92, 142}},
            {"piece A", {104, 0, 124, 40}},    {"piece B", {104, 87, 128, 40}},
            {"piece C", {0, 152, 76, 24}},     {"piece E", {284, 164, 16, 8}}};
    // Nine frames of 16 pixels fill x 0-143 in two strips, rows 179-188 and 190-199. The eleven
    // poses after them carry the upper strip on from x 144 to the right edge at 319.
    for (int i = 0; i < 9; ++i) {
      shp1.push_back({"walker going right", {16 * i, 179, 16, 10}});
      shp1.push_back({"walker going left", {16 * i, 190, 16, 10}});
    }
    for (int i = 0; i < 11; ++i) shp1.push_back({"pose", {144 + 16 * i, 179, 16, 10}});
    shp1.push_back({"pose P11", {144, 189, 16, 10}});
    m["zov_shp2.cpr"] = {{"piece D", {64, 146, 220, 53}}, {"name-entry figure", {0, 0, 76, 142}},
                         {"panel 1", {192, 0, 116, 40}},  {"panel 2", {192, 48, 116, 40}},
                         {"panel 3", {192, 96, 116, 40}}, {"small piece", {0, 161, 56, 38}}};
    auto& door = m["zov_door.cpr"];
    for (int i = 0; i < 4; ++i) door.push_back({"door frame", {76 * i, 0, 76, 112}});
    door.push_back({"balloon image", {0, 129, 124, 62}});
    door.push_back({"balloon mask", {128, 129, 124, 62}});
    m["zov_dor2.cpr"] = {{"door frame 4", {0, 0, 76, 112}}, {"door mask", {84, 0, 104, 152}}};
    m["zov_shp3.cpr"] = {{"sprite 1 image", {0, 0, 88, 113}},
                         {"sprite 1 mask", {88, 0, 88, 113}},
                         {"menu panel", {0, 115, 156, 84}},
                         {"sprite 2 image", {176, 115, 60, 31}},
                         {"sprite 2 mask", {176, 155, 60, 31}}};
    m["zov_shp4.cpr"] = {{"sprite 3 image", {0, 0, 88, 112}},
                         {"sprite 3 mask", {88, 0, 88, 112}},
                         {"sprite 4 image", {0, 125, 100, 53}},
                         {"sprite 4 mask", {104, 125, 100, 53}},
                         {"sprite 5 image", {208, 125, 100, 53}}};
    return m;
  }();
  return pieces;
}

// The left and top edges belong to the rectangle, the right and bottom ones don't: {8, 6, 136, 9}
// holds x 8-143 and y 6-14.
bool Inside(const Rect& r, int x, int y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

TEST(ScenePictures, EveryPieceIsDrawnWhereTheLauncherCutsIt) {
  for (const auto& [file, pieces] : PiecesByFile()) {
    SCOPED_TRACE(file);
    const Picture& p = Load(file);
    for (const Piece& piece : pieces) {
      SCOPED_TRACE(piece.what);
      int ink = 0;
      for (int y = piece.r.y; y < piece.r.y + piece.r.h; ++y)
        for (int x = piece.r.x; x < piece.r.x + piece.r.w; ++x) ink += p.At(x, y) != 0;
      // More than a tenth of the piece must be inked, so a wrong cut that meets mostly black
      // fails. For the 16 by 8 piece E the limit is 12, so it needs at least 13 pixels.
      EXPECT_GT(ink, piece.r.w * piece.r.h / 10);
    }
    // nothing lies outside the pieces, where no one would ever see it
    int stray = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        if (p.At(x, y) == 0) continue;
        bool in_piece = false;
        // A pixel is stray only if no piece holds it, so one in an overlap is still accounted for.
        for (const Piece& piece : pieces) in_piece = in_piece || Inside(piece.r, x, y);
        stray += !in_piece;
      }
    EXPECT_EQ(stray, 0);
  }
}

// Piece B ends at x 231 and pose B starts at x 228, so ink in these four columns would turn up in
// both cuts.
TEST(ScenePictures, PieceBAndPoseBKeepTheirSharedColumnsBlack) {
  const Picture& p = Load("zov_shp1.cpr");
  for (int y = 87; y <= 126; ++y)
    for (int x = 228; x <= 231; ++x) EXPECT_EQ(p.At(x, y), 0) << x << "," << y;
}

// Pose B is put over the title's first four columns (x 88-91) before the
// title is erased by exclusive-or: they must be black, or the erase leaves
// marks on the host.
TEST(ScenePictures, ErasingTheTitleLeavesPoseBWhole) {
  // The title is piece D, cut from (64, 146) with a height of 53, so its first four columns are x
  // 64-67 on rows 146-198 of this file.
  const Picture& p = Load("zov_shp2.cpr");
  for (int y = 146; y <= 198; ++y)
    for (int x = 64; x <= 67; ++x) EXPECT_EQ(p.At(x, y), 0) << x << "," << y;
}

// Places the launcher writes into.
struct FreePlace {
  const char* file;
  const char* what;
  Rect r;
};

// Both certificates have the same four places, so moving one means changing its twin too.
const FreePlace kFreePlaces[] = {
    {"zov_cert.cpr", "name line", {80, 101, 168, 8}},
    {"zov_cert.cpr", "game title", {76, 126, 168, 8}},
    {"zov_cert.cpr", "score", {136, 137, 16, 8}},
    {"zov_cert.cpr", "possible score", {120, 147, 16, 8}},
    {"zov_cpt.cpr", "name line", {80, 101, 168, 8}},
    {"zov_cpt.cpr", "game title", {76, 126, 168, 8}},
    {"zov_cpt.cpr", "score", {136, 137, 16, 8}},
    {"zov_cpt.cpr", "possible score", {120, 147, 16, 8}},
    {"zov_hse.cpr", "doorbell prompt", {32, 192, 240, 8}},
};

TEST(ScenePictures, TheLaunchersTextPlacesAreFree) {
  for (const FreePlace& place : kFreePlaces) {
    SCOPED_TRACE(std::string(place.file) + " " + place.what);
    const Picture& p = Load(place.file);
    int ink = 0;
    for (int y = place.r.y; y < place.r.y + place.r.h; ++y)
      for (int x = place.r.x; x < place.r.x + place.r.w; ++x) ink += p.At(x, y) != 0;
    EXPECT_EQ(ink, 0);
  }
}

TEST(ScenePictures, TheCertificatesOwnWordingSurroundsItsTextPlaces) {
  for (const char* file : {"zov_cert.cpr", "zov_cpt.cpr"}) {
    SCOPED_TRACE(file);
    // These strips are fitted around the free places. The one at x 16-131 ends just before the
    // score at x 136, and the one on rows 114-121 lies between the name line and the game title.
    const Picture& p = Load(file);
    // wording on the rows between and beside the places
    for (const Rect& r : {Rect{80, 88, 160, 8}, Rect{100, 114, 120, 8}, Rect{16, 137, 116, 8},
                          Rect{40, 147, 76, 8}}) {
      int ink = 0;
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) ink += p.At(x, y) != 0;
      EXPECT_GT(ink, 40) << r.x << "," << r.y;
    }
  }
}

TEST(ScenePictures, ThePrintableCertificateIsDarkLinesOnBlankPaper) {
  const Picture& p = Load("zov_cpt.cpr");
  int blank = 0, dark = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const int c = p.At(x, y);
      blank += c == 0;
      dark += c == 3;
    }
  // The sum covers the whole screen only if colours 1 and 2 never occur. Blank paper must then
  // take more than 48000 of the 64000 pixels.
  EXPECT_EQ(blank + dark, 320 * 200);
  EXPECT_GT(blank, 320 * 200 * 3 / 4);
  EXPECT_GT(dark, 1000);
}

TEST(ScenePictures, TheBalloonIsYellowUnderTheWholeTextField) {
  const Picture& p = Load("zov_door.cpr");
  // The balloon image starts at row 129, so this is its rows 6-55, 80 pixels wide. A single pixel
  // of another colour fails.
  for (int y = 129 + 6; y <= 129 + 55; ++y)
    for (int x = 16; x <= 95; ++x) EXPECT_EQ(p.At(x, y), 3) << x << "," << y;
}

// Each caption fills its highlight box and nothing of it lies outside.
TEST(ScenePictures, EveryMenuCaptionLiesInsideItsHighlightBox) {
  const Picture& p = Load("zov_shp3.cpr");
  // The boxes are measured from the panel's corner, which lies at (0, 115) in the file.
  const Rect boxes[4] = {{8, 6, 136, 9}, {8, 20, 140, 9}, {8, 34, 108, 10}, {8, 48, 32, 9}};
  const int panel_x = 0, panel_y = 115;
  for (const Rect& box : boxes) {
    SCOPED_TRACE(box.y);
    int inside = 0, outside = 0;
    // the panel's inside, without its frame
    for (int y = box.y - 1; y <= box.y + box.h; ++y)
      for (int x = 5; x <= 150; ++x) {
        const bool ink = p.At(panel_x + x, panel_y + y) != 0;
        if (Inside(box, x, y))
          inside += ink;
        else
          outside += ink;
      }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
  }
}

// Drawing frame 0 with its corner at (144, 53) must leave the house unchanged, otherwise the door
// would jump when its animation starts from that frame.
TEST(ScenePictures, TheFirstDoorFrameIsTheClosedDoorOfTheHouse) {
  const Picture& house = Load("zov_hse.cpr");
  const Picture& door = Load("zov_door.cpr");
  int differ = 0;
  for (int y = 0; y < 112; ++y)
    for (int x = 0; x < 76; ++x) differ += house.At(144 + x, 53 + y) != door.At(x, y);
  EXPECT_EQ(differ, 0);
}

TEST(ScenePictures, TheWinkChangesOnlyTheHostsEye) {
  // piece E stands over pose B's pixels x 52-67, y 8-15: its edge columns
  // (the spectacles) match the pose, the eye between them closes
  const Picture& p = Load("zov_shp1.cpr");
  int eye = 0, edge = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      // Pose B starts at x 228, so its column 52 is x 280 in the file, compared with piece E's
      // first column at x 284. Columns 0, 1, 14 and 15 count as edge, and of the 96 pixels between
      // them more than 20 must change.
      const bool differs = p.At(284 + x, 164 + y) != p.At(228 + 52 + x, 8 + y);
      (x < 2 || x > 13 ? edge : eye) += differs;
    }
  EXPECT_GT(eye, 20);
  EXPECT_EQ(edge, 0);
}

}  // namespace
