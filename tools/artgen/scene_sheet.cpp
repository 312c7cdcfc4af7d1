/*
 * Replays the launcher's drawing on canvases in memory and saves chosen moments as one large
 * image. The pictures are drawn afresh, and pieces of them are copied, XORed or masked onto a
 * screen canvas. A scene is a copy of that canvas at one moment, and later steps carry on from
 * what the earlier ones left, so their order matters. The rectangles are places on the sprite
 * sheets and must agree with the functions that draw those sheets. At the end the scenes are
 * stretched to 4:3 and laid out in two columns.
 */
#include "tools/artgen/scene_sheet.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "launcher/gfx/picture_file.h"
#include "platform/video_memory.h"
#include "tools/artgen/artgen.h"
#include "tools/artgen/output.h"
#include "tools/artgen/pictures.h"

namespace artgen {

namespace {

struct Rect {
  int x, y, w, h;
};

Canvas Picture(const std::string& art_dir, const char* file) {
  Canvas c;
  DrawPicture(art_dir, file, c);
  return c;
}

void Put(Canvas& screen, const Canvas& from, Rect r, int x, int y) {
  CopyRect(from, r.x, r.y, r.w, r.h, screen, x, y);
}

// Drawing the same piece twice at the same place restores the screen, which is how the scenes
// below take things away again: 2 ^ 3 = 1, and 1 ^ 3 = 2. On black the piece shows in its own
// colours.
void Xor(Canvas& screen, const Canvas& from, Rect r, int x, int y) {
  for (int j = 0; j < r.h; ++j)
    for (int i = 0; i < r.w; ++i)
      Set(screen, x + i, y + j, Get(screen, x + i, y + j) ^ Get(from, r.x + i, r.y + j));
}

// Halving i and j makes each source pixel a block of 2 x 2, so a piece of 76 x 24 covers 152 x 48.
void PutDoubled(Canvas& screen, const Canvas& from, Rect r, int x, int y) {
  for (int j = 0; j < r.h * 2; ++j)
    for (int i = 0; i < r.w * 2; ++i)
      Set(screen, x + i, y + j, Get(from, r.x + i / 2, r.y + j / 2));
}

// Where the mask is 3 the screen stays, where it is 0 the screen is cleared, and the image is
// XORed on top. Rows below the screen are left out: the menu's host has 113 rows and starts at row
// 88, so the last would be row 200.
void Masked(Canvas& screen, const Canvas& mask, int mx, int my, const Canvas& image, Rect r, int x,
            int y) {
  for (int j = 0; j < r.h && y + j < kHeight; ++j)
    for (int i = 0; i < r.w; ++i) {
      const uint8_t s = Get(screen, x + i, y + j);
      Set(screen, x + i, y + j, (s & Get(mask, mx + i, my + j)) ^ Get(image, r.x + i, r.y + j));
    }
}

// The font sheet's glyph cells, band s, drawn at byte columns as the
// launcher does.
struct Font {
  Canvas sheet;
  bool loaded = false;
};

Font LoadFontSheet(const std::string& path) {
  Font f;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that cannot be opened and an empty one both give no bytes, and `loaded` stays false for
  // the caller to test.
  if (bytes.empty()) return f;
  std::vector<uint8_t> buffer(launcher::gfx::kPictureBufferSize, 0);
  launcher::gfx::UNCOMPRESS(bytes.data(), static_cast<int>(bytes.size()), buffer.data());
  // The unpacked buffer is laid out like video memory, so each pixel is picked out of it into the
  // canvas's one value per pixel.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) f.sheet.px[y][x] = vpc::PixelValue(buffer.data(), x, y);
  f.loaded = true;
  return f;
}

void Text(Canvas& screen, const Font& f, const std::string& text, int x, int y, int band,
          bool opaque) {
  for (char ch : text) {
    // The sheet has 40 cells to a row and a new band every 32 rows. 'A' is 65: column 25, row 1,
    // so its cell is at 200, 8 in band 0 and at 200, 72 in band 2. The text must be plain ASCII.
    const int code = ch;
    const Rect cell{(code % 40) * 8, (code / 40) * 8 + 32 * band, 8, 8};
    if (opaque)
      Put(screen, f.sheet, cell, x / 4 * 4, y);
    else
      Xor(screen, f.sheet, cell, x / 4 * 4, y);
    x += 8;
  }
}

void BalloonLine(Canvas& screen, const Font& f, const std::string& text, int y) {
  // Centres the text in a line of ten characters that begins at x = 16. Each missing character
  // moves it by 4, half a cell: "Anna" starts at 16 + 4 * 6 = 40. More than ten would start
  // further left.
  Text(screen, f, text, 16 + 4 * (10 - static_cast<int>(text.size())), y, 0, false);
}

void XorBox(Canvas& screen, int x, int y, int w_bytes, int h) {
  // 3 - p swaps 0 with 3 and 1 with 2, so a second call restores the box. The width is in bytes of
  // four pixels: 35 means 140.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w_bytes * 4; ++i) Set(screen, x + i, y + j, 3 - Get(screen, x + i, y + j));
}

}  // namespace

bool WriteScenes(const std::string& art_dir, const std::string& font_file,
                 const std::string& path) {
  const Font font = LoadFontSheet(font_file);
  if (!font.loaded) {
    std::fprintf(stderr, "artgen: cannot read the font sheet %s\n", font_file.c_str());
    return false;
  }
  const Canvas shp1 = Picture(art_dir, "zov_shp1.cpr"), shp2 = Picture(art_dir, "zov_shp2.cpr");
  const Canvas hse = Picture(art_dir, "zov_hse.cpr"), door = Picture(art_dir, "zov_door.cpr");
  const Canvas dor2 = Picture(art_dir, "zov_dor2.cpr"), ins = Picture(art_dir, "zov_ins.cpr");
  const Canvas shp3 = Picture(art_dir, "zov_shp3.cpr"), shp4 = Picture(art_dir, "zov_shp4.cpr");
  const Canvas cert = Picture(art_dir, "zov_cert.cpr"), cpt = Picture(art_dir, "zov_cpt.cpr");
  const Rect pose_a{0, 0, 104, 152}, pose_b{228, 0, 92, 142};
  std::vector<std::pair<std::string, Canvas>> scenes;

  Canvas s;
  Put(s, shp1, pose_a, 0, 24);
  Put(s, shp1, {104, 0, 124, 40}, 108, 24);
  PutDoubled(s, shp1, {0, 152, 76, 24}, 132, 100);
  scenes.push_back({"intro-hello", s});
  // Takes the greeting off again. It needs the same piece and the same position as the Put above.
  Xor(s, shp1, {104, 0, 124, 40}, 108, 24);
  Put(s, shp2, {64, 146, 220, 53}, 88, 20);
  scenes.push_back({"intro-title", s});
  Xor(s, shp1, pose_a, 0, 24);
  Put(s, shp1, pose_b, 0, 24);
  Put(s, shp1, {284, 164, 16, 8}, 52, 32);
  const int xs[12] = {56, 72, 88, 104, 120, 144, 160, 184, 200, 216, 232, 248};
  // The walkers go onto a copy, so that `s` stays free of them for the last scene of the intro.
  Canvas walking = s;
  for (int i = 0; i < 6; ++i) {
    // One group is placed from the middle to the left, the other from the middle to the right. The
    // remainder picks one of nine frames, and the second group uses other steps, 3, 7, 2, 6, 1, 5,
    // so that the two do not walk alike.
    Xor(walking, shp1, {16 * (i % 9), 179, 16, 10}, xs[5 - i], 180);
    Xor(walking, shp1, {16 * ((i * 4 + 3) % 9), 190, 16, 10}, xs[6 + i], 180);
  }
  scenes.push_back({"intro-walkers", walking});
  for (int i = 0; i < 12; ++i)
    Put(s, shp1, i < 11 ? Rect{144 + 16 * i, 179, 16, 10} : Rect{144, 189, 16, 10}, xs[i], 180);
  Xor(s, shp2, {64, 146, 220, 53}, 88, 20);
  Put(s, shp1, {104, 87, 128, 40}, 108, 24);
  scenes.push_back({"intro-end", s});

  Canvas greet = hse;
  // The place and size are kDoorX, kDoorY, kDoorW and kDoorH from pieces.h, so the new door
  // exactly replaces the one in the house. The host follows, to stand in front of it.
  Put(greet, dor2, {0, 0, 76, 112}, 144, 53);
  Masked(greet, dor2, 84, 0, shp1, pose_a, 72, 34);
  // Copied before the balloon and its text are drawn, as the goodbye has its own.
  Canvas bye = greet;
  Masked(greet, door, 128, 129, door, {0, 129, 124, 62}, 0, 10);
  Text(greet, font, "Hello,", 36, 16, 0, false);
  BalloonLine(greet, font, "Anna", 25);
  BalloonLine(greet, font, "Lee", 33);
  BalloonLine(greet, font, "Let The", 41);
  BalloonLine(greet, font, "Old Zover", 49);
  BalloonLine(greet, font, "Help You,", 57);
  scenes.push_back({"greeting", greet});
  Masked(bye, door, 128, 129, door, {0, 129, 124, 62}, 0, 10);
  const char* lines[6] = {"Goodbye,", "Anna", "Lee", "Come See", "Me Again", "Soon!!"};
  for (int i = 0; i < 6; ++i) BalloonLine(bye, font, lines[i], 17 + 8 * i + (i > 0 ? 1 : 0));
  scenes.push_back({"goodbye", bye});

  Canvas menu = ins;
  Masked(menu, shp3, 88, 0, shp3, {0, 0, 88, 113}, 180, 88);
  Masked(menu, shp3, 176, 155, shp3, {176, 115, 60, 31}, 104, 88);
  scenes.push_back({"menu-opening", menu});
  // Puts back the background under the first host before the second is drawn, or parts of the old
  // pose would show around the new one.
  Put(menu, ins, {180, 88, 88, 112}, 180, 88);
  Masked(menu, shp4, 88, 0, shp4, {0, 0, 88, 112}, 180, 88);
  // Copied while the scroll is still there; both canvases then remove it by copying the background
  // back.
  Canvas cert_opening = menu;
  Put(menu, ins, {104, 88, 60, 31}, 104, 88);
  Masked(menu, shp4, 104, 125, shp4, {0, 125, 100, 53}, 144, 20);
  Put(menu, shp3, {0, 115, 156, 84}, 8, 80);
  XorBox(menu, 16, 100, 35, 9);
  scenes.push_back({"menu", menu});
  Put(cert_opening, ins, {104, 88, 60, 31}, 104, 88);
  Masked(cert_opening, shp4, 104, 125, shp4, {208, 125, 100, 53}, 88, 80);
  scenes.push_back({"certificate-opening", cert_opening});

  for (bool paper : {false, true}) {
    Canvas c = paper ? cpt : cert;
    Text(c, font, "Anna Lee", 160 - 8 * (8 / 2), 101, 2, paper);
    Text(c, font, "Prefixes And Suffixes", 76, 126, 2, paper);
    Text(c, font, "17", 136, 137, 2, paper);
    Text(c, font, "30", 122, 147, 2, paper);
    if (paper)  // as it comes out of the printer: ink dark on white paper
      for (auto& row : c.px)
        for (auto& p : row) p = static_cast<uint8_t>(p == 0 ? 4 : p);
    scenes.push_back({paper ? "printout" : "certificate", c});
  }

  // write each at 640 x 480, and the lot in two columns
  constexpr int kW = 640, kH = 480, kGap = 12;
  // Rounded up, so an odd number of scenes leaves the last place empty: eleven scenes need six
  // rows.
  const int rows = (static_cast<int>(scenes.size()) + 1) / 2;
  const int sheet_w = 2 * kW + 3 * kGap, sheet_h = rows * (kH + kGap) + kGap;
  std::vector<uint32_t> sheet(sheet_w * sheet_h, 0x303030);
  for (size_t n = 0; n < scenes.size(); ++n) {
    std::vector<uint32_t> rgb(kW * kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // Each column is doubled and the 200 rows are spread over 480, so a row is repeated two or
        // three times: y = 0 to 2 read row 0, y = 3 reads row 1.
        const uint8_t p = scenes[n].second.px[y * kHeight / kH][x / 2];
        // paper: colour 0 is white, the dots dark
        rgb[y * kW + x] = p == 4 ? 0xFFFFFF : (p > 3 ? 0 : kPaletteRgb[p]);
        if (scenes[n].first == "printout" && p != 4) rgb[y * kW + x] = p == 3 ? 0x202020 : 0x909090;
      }
    const int left = kGap + static_cast<int>(n % 2) * (kW + kGap);
    const int top = kGap + static_cast<int>(n / 2) * (kH + kGap);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) sheet[(top + y) * sheet_w + left + x] = rgb[y * kW + x];
  }
  return WritePng(path, sheet_w, sheet_h, sheet);
}

}  // namespace artgen
