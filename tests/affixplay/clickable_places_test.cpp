// The pointer's places on the games' screens, as the affix game shows them,
// found in the shots of what is drawn (the buttons' red frames, the lists'
// lines, the banner's key caps), not taken from the code: a click at a
// place's middle and on each of its edges does what the place's key does;
// one pixel outside it, where no other place lies, does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gamekit/buttons.h"
#include "tests/common/screen_image.h"
#include "tests/common/whole_game.h"

namespace affixgame {
namespace {

using gamekit::Area;
using test_common::ScreenImage;

constexpr int kRed = 2;
constexpr int kYellow = 3;

// A run of the game that ends with a shot of its last screen.
struct Outcome {
  int status = 0;
  std::string screen;  // the display memory
  std::string sounds;
  std::string in_dat;
  bool operator==(const Outcome&) const = default;
};

Outcome Play(const std::string& keys) {
  test_common::GameRun run(AFFIXGAME_BINARY, keys, 0, nullptr, {"WORDSKILLS_SHOT_AT_EXIT=last"});
  return {run.result().status, run.File("last.vram"), run.File("sound.log"), run.File("in.dat")};
}

ScreenImage Shot(const std::string& keys) {
  test_common::GameRun run(AFFIXGAME_BINARY, keys + "<shot look>", 0);
  return ScreenImage::FromFile(run.ShotFile("look"));
}

// The boxes around the connected pixels of `colour` inside `within`, left
// to right, of at least `least` pixels each.
std::vector<Area> Blobs(const ScreenImage& screen, int colour, const Area& within, int least) {
  std::vector<Area> found;
  std::vector<bool> seen(320 * 200, false);
  for (int y = within.top; y <= within.bottom; ++y) {
    for (int x = within.left; x <= within.right; ++x) {
      if (seen[y * 320 + x] || screen.Pixel(x, y) != colour) continue;
      Area box{x, y, x, y};
      int count = 0;
      std::vector<std::pair<int, int>> stack = {{x, y}};
      seen[y * 320 + x] = true;
      while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        ++count;
        box = {std::min(box.left, px), std::min(box.top, py), std::max(box.right, px),
               std::max(box.bottom, py)};
        // Diagonal neighbours too: the key caps' outlines step diagonally.
        for (int d = 0; d < 9; ++d) {
          const int nx = px + d % 3 - 1, ny = py + d / 3 - 1;
          if (!within.Holds(nx, ny) || seen[ny * 320 + nx] || screen.Pixel(nx, ny) != colour) {
            continue;
          }
          seen[ny * 320 + nx] = true;
          stack.push_back({nx, ny});
        }
      }
      if (count >= least) found.push_back(box);
    }
  }
  std::sort(found.begin(), found.end(),
            [](const Area& a, const Area& b) { return a.left < b.left; });
  return found;
}

// The framed buttons in a strip of rows.
std::vector<Area> Buttons(const ScreenImage& screen, const Area& strip) {
  return Blobs(screen, kRed, strip, 20);
}

// A list box's entries, from its lines: the red band above, the green line
// under each entry but the last, the yellow body's bottom.
std::vector<Area> Entries(const ScreenImage& screen, int middle_x) {
  int band_bottom = 0, body_bottom = 0;
  std::vector<int> lines;
  for (int y = 60; y < 146; ++y) {  // the picks' frames below stay out
    const int pixel = screen.Pixel(middle_x, y);
    if (pixel == kRed) band_bottom = y;
    if (pixel == kYellow) body_bottom = y;
    // A line runs the box's width; a letter does not.
    if (pixel == 1 && screen.Pixel(middle_x - 20, y) == 1) lines.push_back(y);
  }
  int left = middle_x, right = middle_x;
  while (screen.Pixel(left - 1, body_bottom) == kYellow) --left;
  while (screen.Pixel(right + 1, body_bottom) == kYellow) ++right;
  std::vector<Area> entries;
  int top = band_bottom + 1;
  for (size_t i = 0; i < 4; ++i) {
    const int bottom = i < 3 && i < lines.size() ? lines[i] : body_bottom;
    entries.push_back({left, top, right, bottom});
    top = bottom + 1;
  }
  return entries;
}

// The key caps of the banner: the two widest yellow outlines at the bottom.
std::vector<Area> Caps(const ScreenImage& screen) {
  std::vector<Area> caps;
  for (const Area& blob : Blobs(screen, kYellow, {0, 170, 319, 199}, 1)) {
    if (blob.right - blob.left >= 30) caps.push_back(blob);
  }
  return caps;
}

// Screens of the game, reached with the pointer in use: a click where no
// button is shows them at the first question.
const char kReveal[] = "<click 0 0>";
std::string PickKeys(int entry) {
  const char* moves[5] = {"", "<Up>", "", "<Down>", "<Down><Down>"};
  return std::string(moves[entry]) + "<Enter>";
}

std::string TurnKeys() {
  return std::string(kReveal) + "n14";
}

// A pick of the right list after entry 2 of the left that makes no word.
std::string TryAgainKeys() {
  static const std::string keys = [] {
    for (int entry = 1; entry <= 4; ++entry) {
      const std::string keys = TurnKeys() + "<Enter>" + PickKeys(entry);
      if (Buttons(Shot(keys), {100, 122, 219, 145}).size() == 2) return keys;
    }
    return std::string();
  }();
  return keys;
}

struct Place {
  const char* name;
  std::function<std::string()> screen;  // the keys that show it
  // The places of its screen as drawn, and which of them this is.
  std::function<std::vector<Area>(const ScreenImage&)> find;
  int index;
  const char* key;  // what a click on it stands for
};

std::vector<Area> QuestionButtons(const ScreenImage& s) {
  return Buttons(s, {0, 40, 319, 80});
}
std::vector<Area> LevelButtons(const ScreenImage& s) {
  return Buttons(s, {0, 145, 215, 165});
}
std::vector<Area> WordButtons(const ScreenImage& s) {
  return Buttons(s, {0, 162, 230, 182});
}
std::vector<Area> TryAgainButtons(const ScreenImage& s) {
  return Buttons(s, {100, 122, 219, 145});
}

std::string Reveal() {
  return kReveal;
}
std::string LevelScreen() {
  return std::string(kReveal) + "n";
}
std::string WordScreen() {
  return std::string(kReveal) + "n1";
}
std::string RightList() {
  return TurnKeys() + "<Enter>";
}
std::string Banner() {
  return TryAgainKeys() + "n";
}

std::vector<Place> Places() {
  std::vector<Place> places = {
      {"InstructionsYes", Reveal, QuestionButtons, 0, "y"},
      {"InstructionsNo", Reveal, QuestionButtons, 1, "n"},
      {"TryAgainYes", TryAgainKeys, TryAgainButtons, 0, "y"},
      {"TryAgainNo", TryAgainKeys, TryAgainButtons, 1, "n"},
      {"SpaceCap", Banner, Caps, 0, " "},
      {"EscCap", Banner, Caps, 1, "<Esc>"},
  };
  static const char* const kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static const char* const kLevelNames[] = {"Level1", "Level2", "Level3"};
  for (int i = 0; i < 3; ++i)
    places.push_back({kLevelNames[i], LevelScreen, LevelButtons, i, kDigits[i]});
  static const char* const kWordNames[] = {"Words2", "Words3", "Words4", "Words5",
                                           "Words6", "Words7", "Words8", "Words9"};
  for (int i = 0; i < 8; ++i)
    places.push_back({kWordNames[i], WordScreen, WordButtons, i, kDigits[i + 1]});
  places.push_back({"Words10", WordScreen, WordButtons, 8, "10"});
  static const char* const kLeftNames[] = {"LeftEntry1", "LeftEntry2", "LeftEntry3", "LeftEntry4"};
  static const char* const kRightNames[] = {"RightEntry1", "RightEntry2", "RightEntry3",
                                            "RightEntry4"};
  static std::string pick_keys[5];
  for (int entry = 1; entry <= 4; ++entry) pick_keys[entry] = PickKeys(entry);
  for (int entry = 1; entry <= 4; ++entry) {
    places.push_back({kLeftNames[entry - 1], TurnKeys,
                      [](const ScreenImage& s) { return Entries(s, 64); }, entry - 1,
                      pick_keys[entry].c_str()});
    places.push_back({kRightNames[entry - 1], RightList,
                      [](const ScreenImage& s) { return Entries(s, 256); }, entry - 1,
                      pick_keys[entry].c_str()});
  }
  return places;
}

std::string ClickAt(int x, int y) {
  return "<click " + std::to_string(x) + " " + std::to_string(y) + ">";
}

class ClickablePlace : public ::testing::TestWithParam<Place> {};

TEST_P(ClickablePlace, ItsMiddleAndEdgesAreItsKeyAndOnePixelOutsideIsNothing) {
  const Place& place = GetParam();
  const std::string screen_keys = place.screen();
  ASSERT_FALSE(screen_keys.empty()) << "the screen was not found";
  const std::vector<Area> areas = place.find(Shot(screen_keys));
  ASSERT_GT(static_cast<int>(areas.size()), place.index) << "not drawn";
  const Area area = areas[place.index];
  const std::string& lead = screen_keys;
  const Outcome by_key = Play(lead + place.key);
  const Outcome untouched = Play(lead);
  ASSERT_NE(by_key, untouched);
  const int cx = (area.left + area.right) / 2, cy = (area.top + area.bottom) / 2;
  const std::pair<int, int> inside[] = {
      {cx, cy}, {area.left, cy}, {area.right, cy}, {cx, area.top}, {cx, area.bottom}};
  for (auto [x, y] : inside) {
    EXPECT_EQ(Play(lead + ClickAt(x, y)), by_key) << place.name << " at " << x << "," << y;
  }
  const std::pair<int, int> outside[] = {
      {area.left - 1, cy}, {area.right + 1, cy}, {cx, area.top - 1}, {cx, area.bottom + 1}};
  for (auto [x, y] : outside) {
    bool elsewhere = x < 0 || y < 0 || x > 319 || y > 199;
    for (const Area& other : areas) elsewhere = elsewhere || other.Holds(x, y);
    if (elsewhere) continue;
    EXPECT_EQ(Play(lead + ClickAt(x, y)), untouched) << place.name << " at " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ClickablePlace, ::testing::ValuesIn(Places()),
                         [](const testing::TestParamInfo<Place>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace affixgame
