// The hot drawing operations of both programs, each beside its physical
// limit measured in the same run: a plain copy (or fill) of exactly the
// bytes the operation leaves changed. The "x_limit" counter is the time of
// one call divided by the time of its limit. The dissolves run with their
// delays at 0 on the headless virtual PC, so they cost no real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "affixgame/game.h"
#include "launcher/gfx/dissolve.h"
#include "launcher/gfx/picture_file.h"
#include "launcher/gfx/screen.h"
#include "launcher/gfx/shapes.h"
#include "platform/screen4.h"
#include "platform/video.h"

namespace {

namespace gfx = launcher::gfx;
namespace s4 = vpc::screen4;

// Times of the limits, by name, set by the limit benchmarks that run
// right before the operation that uses them.
std::map<std::string, double> g_limit_ns;

// Processor time of this thread, so that a busy machine (other processes
// taking turns on the core) does not change the ratios.
double ThreadNanos() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

template <typename Body>
double TimeLoop(benchmark::State& state, Body body) {
  double start = ThreadNanos();
  for (auto _ : state) {
    body();
    benchmark::ClobberMemory();
  }
  return (ThreadNanos() - start) / static_cast<double>(state.iterations());
}

// A limit: its time is kept for the operations that compare with it.
template <typename Body>
void Limit(benchmark::State& state, const std::string& name, Body body) {
  g_limit_ns[name] = TimeLoop(state, body);
}

// An operation: its time as a ratio to the named limit. A pass may make
// `calls` calls, and may spend the time of the limit `overhead` on setting
// up the next call; both are taken out.
template <typename Body>
void Operation(benchmark::State& state, const std::string& limit, Body body, int calls = 1,
               const std::string& overhead = "") {
  double ns = TimeLoop(state, body);
  if (!overhead.empty()) ns -= g_limit_ns[overhead];
  auto it = g_limit_ns.find(limit);
  if (it != g_limit_ns.end() && it->second > 0) state.counters["x_limit"] = ns / calls / it->second;
}

// Row spans (first byte, length) of the display memory that differ
// between two screens: what a perfect drawing routine would have to write.
struct Span {
  int offset;
  int length;
};
std::vector<Span> ChangedSpans(const uint8_t* before, const uint8_t* after) {
  std::vector<Span> spans;
  for (int row = 0; row < vpc::kScreenHeight; ++row) {
    int base = gfx::RowOffset(row);
    int first = -1, last = -1;
    for (int c = 0; c < gfx::kBytesPerRow; ++c) {
      if (before[base + c] != after[base + c]) {
        if (first < 0) first = c;
        last = c;
      }
    }
    if (first >= 0) spans.push_back({base + first, last - first + 1});
  }
  return spans;
}

// Copies the spans from `from` to the screen, row by row.
void CopySpans(const std::vector<Span>& spans, const uint8_t* from) {
  uint8_t* screen = vpc::VideoMemory();
  for (const Span& s : spans) std::memcpy(screen + s.offset, from + s.offset, s.length);
}

std::vector<uint8_t> ReadData(const char* name) {
  std::ifstream file(std::string(WORDSKILLS_DATA_DIR) + "/" + name, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), {});
}

// --- launcher: whole-screen and shape dissolves ---------------------------

std::vector<uint8_t> house(gfx::kPictureBufferSize);

void BM_LimitCopy16000(benchmark::State& state) {
  std::vector<uint8_t> to(gfx::kVisibleBytes);
  Limit(state, "copy16000", [&] {
    std::memcpy(to.data(), house.data(), gfx::kVisibleBytes);
    benchmark::DoNotOptimize(to.data());
  });
}

// The same 16,000 bytes in the dissolve's scattered order, without the
// platform call between the steps: the limit of the order itself.
void BM_LimitScatter16000(benchmark::State& state) {
  uint8_t* screen = gfx::ScreenMemory();
  // Each entry's two screen offsets, worked out beforehand.
  std::vector<uint16_t> offsets;
  for (int e = 0; e < gfx::kDissolveOrderSize; ++e) {
    int v = gfx::DissolveOrderEntry(e);
    for (int w : {v, v + gfx::kDissolveOrderSize}) {
      offsets.push_back(
          static_cast<uint16_t>(gfx::RowOffset(w / gfx::kBytesPerRow) + w % gfx::kBytesPerRow));
    }
  }
  Limit(state, "scatter16000", [&] {
    for (uint16_t offset : offsets) screen[offset] = house[offset];
  });
}

// The 16,000 bytes of a picture written in the order the packed format
// gives them (down each byte column in turn) from a plain array: the writes
// UNCOMPRESS cannot avoid, without any decoding.
std::vector<uint8_t> scan_order(gfx::kVisibleBytes);
void BM_LimitScanCopy16000(benchmark::State& state) {
  std::vector<uint8_t> picture(gfx::kPictureBufferSize);
  int offsets[gfx::kScreenRows];
  for (int r = 0; r < gfx::kScreenRows; ++r) offsets[r] = gfx::RowOffset(r);
  Limit(state, "scan_copy16000", [&] {
    const uint8_t* in = scan_order.data();
    for (int c = 0; c < gfx::kBytesPerRow; ++c) {
      uint8_t* column = picture.data() + c;
      for (int r = 0; r < gfx::kScreenRows; ++r) column[offsets[r]] = *in++;
    }
    benchmark::DoNotOptimize(picture.data());
  });
}

void BM_Uncompress(benchmark::State& state, const std::vector<uint8_t>* packed) {
  std::vector<uint8_t> picture(gfx::kPictureBufferSize);
  Operation(state, "scan_copy16000", [&] {
    gfx::UNCOMPRESS(packed->data(), static_cast<int>(packed->size()), picture.data());
    benchmark::DoNotOptimize(picture.data());
  });
}

void BM_DissolvePictureIn(benchmark::State& state, const char* limit) {
  Operation(state, limit, [&] { gfx::DissolvePictureIn(house.data(), 0); });
  state.counters["steps"] = gfx::kDissolveOrderSize;
}

void BM_DissolveOut(benchmark::State& state) {
  Operation(state, "copy16000", [&] { gfx::DissolveOut(0); });
}

gfx::ShapeHandle figure = -1;  // the host figure of the intro, 26 x 152 bytes
gfx::ShapeDissolveOrder figure_order;

void BM_LimitCopyFigure(benchmark::State& state) {
  const gfx::ShapeSlot& slot = gfx::ShapeSlotOf(figure);
  uint8_t* screen = gfx::ScreenMemory();
  Limit(state, "copy_figure", [&] {
    for (int r = 0; r < slot.height; ++r) {
      std::memcpy(screen + gfx::RowOffset(24 + r), slot.data + r * slot.width, slot.width);
    }
  });
}

void BM_DissolveShapeIn(benchmark::State& state) {
  Operation(state, "copy_figure", [&] { gfx::DissolveShapeIn(figure, figure_order, 0, 0, 24); });
}

void BM_PutShape(benchmark::State& state) {
  Operation(state, "copy_figure", [&] { gfx::PutShape(figure, 0, 24); });
}

// --- affix game: banner, balloon, sprites ---------------------------------

uint8_t g_blank[vpc::kVideoMemorySize];
uint8_t g_banner_screen[vpc::kVideoMemorySize];
uint8_t g_balloon_screen[vpc::kVideoMemorySize];
uint8_t g_ellipse_screen[vpc::kVideoMemorySize];
uint8_t g_figure_screen[vpc::kVideoMemorySize];
std::vector<Span> g_banner_spans, g_balloon_spans, g_figure_spans;  // figure: its rectangle
constexpr int kFigureX = 130;  // where a failed turn shows ArmsUp
constexpr int kFigureY = 78;

void BM_LimitCopyBanner(benchmark::State& state) {
  Limit(state, "copy_banner", [&] { CopySpans(g_banner_spans, g_banner_screen); });
  state.counters["bytes"] = static_cast<double>(g_banner_spans.size() * 80);
}

void BM_DrawKeyBanner(benchmark::State& state) {
  Operation(state, "copy_banner", [&] { affixgame::DrawKeyBanner(); });
}

void BM_PutBannerImage(benchmark::State& state) {
  // XOR twice a pass: on and off again, so each put lands on a g_blank strip.
  Operation(
      state, "copy_banner",
      [&] {
        affixgame::PutSprite(0, 177, affixgame::KeyBannerImage, affixgame::PutAction::kXor);
        affixgame::PutSprite(0, 177, affixgame::KeyBannerImage, affixgame::PutAction::kXor);
      },
      2);
}

void BM_LimitFillBalloon(benchmark::State& state) {
  Limit(state, "fill_balloon", [&] { CopySpans(g_balloon_spans, g_balloon_screen); });
}

// Making the inside g_blank again for the next fill: the same spans copied.
void BM_LimitUnfillBalloon(benchmark::State& state) {
  Limit(state, "unfill_balloon", [&] { CopySpans(g_balloon_spans, g_ellipse_screen); });
}

void BM_PaintBalloon(benchmark::State& state) {
  Operation(
      state, "fill_balloon",
      [&] {
        CopySpans(g_balloon_spans, g_ellipse_screen);
        s4::Paint(160, 60, 3, 3);
      },
      1, "unfill_balloon");
}

void BM_LimitCopyFigureSprite(benchmark::State& state) {
  Limit(state, "copy_sprite", [&] { CopySpans(g_figure_spans, g_figure_screen); });
}

void BM_PutSprite(benchmark::State& state, affixgame::PutAction action) {
  Operation(state, "copy_sprite",
            [&] { affixgame::PutSprite(kFigureX, kFigureY, affixgame::ArmsUp, action); });
}

void PrepareAffixScreens() {
  affixgame::RewindContent();
  affixgame::LoadWordTables();
  affixgame::LoadSprites();
  s4::Init();
  std::memcpy(g_blank, vpc::VideoMemory(), sizeof g_blank);

  affixgame::DrawKeyBanner();
  std::memcpy(g_banner_screen, vpc::VideoMemory(), sizeof g_banner_screen);
  g_banner_spans = ChangedSpans(g_blank, g_banner_screen);
  affixgame::CaptureImage(0, 177, 319, 199, affixgame::KeyBannerImage);
  s4::ClearScreen();

  s4::Ellipse(160, 57, 55, 3, 0.3);
  std::memcpy(g_ellipse_screen, vpc::VideoMemory(), sizeof g_ellipse_screen);
  s4::Paint(160, 60, 3, 3);
  std::memcpy(g_balloon_screen, vpc::VideoMemory(), sizeof g_balloon_screen);
  g_balloon_spans = ChangedSpans(g_ellipse_screen, g_balloon_screen);
  s4::ClearScreen();

  affixgame::PutSprite(kFigureX, kFigureY, affixgame::ArmsUp, affixgame::PutAction::kCopy);
  std::memcpy(g_figure_screen, vpc::VideoMemory(), sizeof g_figure_screen);
  // The whole rectangle the put covers, g_blank pixels included: word 0 is
  // the width in bits (two a pixel), word 1 the height.
  const int width_px = affixgame::ArmsUp[0] / 2;
  const int first_byte = kFigureX / 4;
  const int last_byte = (kFigureX + width_px - 1) / 4;
  for (int r = 0; r < affixgame::ArmsUp[1]; ++r) {
    g_figure_spans.push_back(
        {gfx::RowOffset(kFigureY + r) + first_byte, last_byte - first_byte + 1});
  }
  s4::ClearScreen();
}

void PrepareLauncher() {
  gfx::InitGraphics();
  gfx::SetRandomSeed(1);
  gfx::MakeDissolveOrder(6000);
  std::vector<uint8_t> packed = ReadData("zov_hse.cpr");
  gfx::UnpackPicture(packed.data(), static_cast<int>(packed.size()), house.data());
  std::vector<uint8_t> shapes(gfx::kPictureBufferSize);
  packed = ReadData("zov_shp1.cpr");
  gfx::UnpackPicture(packed.data(), static_cast<int>(packed.size()), shapes.data());
  figure = gfx::INIT_SHAPE(shapes.data(), 0, 0, 26, 152);
  figure_order = gfx::MakeShapeDissolveOrder(figure);
}

}  // namespace

int main(int argc, char** argv) {
  PrepareLauncher();
  PrepareAffixScreens();
  // Each limit is registered right before the operations that use it.
  benchmark::RegisterBenchmark("Limit/copy16000", BM_LimitCopy16000);
  benchmark::RegisterBenchmark("Limit/scan_copy16000", BM_LimitScanCopy16000);
  static std::vector<std::vector<uint8_t>> packed;
  for (const char* name : {"zov_hse.cpr", "zov_shp1.cpr", "zov_cert.cpr"}) {
    packed.push_back(ReadData(name));
  }
  const char* names[] = {"Uncompress_vs_scan_copy/zov_hse.cpr",
                         "Uncompress_vs_scan_copy/zov_shp1.cpr",
                         "Uncompress_vs_scan_copy/zov_cert.cpr"};
  for (size_t i = 0; i < packed.size(); ++i) {
    benchmark::RegisterBenchmark(names[i], BM_Uncompress, &packed[i]);
  }
  benchmark::RegisterBenchmark("Limit/scatter16000", BM_LimitScatter16000);
  benchmark::RegisterBenchmark("DissolvePictureIn/vs_copy", BM_DissolvePictureIn, "copy16000");
  benchmark::RegisterBenchmark("DissolvePictureIn/vs_scatter", BM_DissolvePictureIn,
                               "scatter16000");
  benchmark::RegisterBenchmark("DissolveOut", BM_DissolveOut);
  benchmark::RegisterBenchmark("Limit/copy_figure", BM_LimitCopyFigure);
  benchmark::RegisterBenchmark("DissolveShapeIn/figure", BM_DissolveShapeIn);
  benchmark::RegisterBenchmark("PutShape/figure", BM_PutShape);
  benchmark::RegisterBenchmark("Limit/copy_banner", BM_LimitCopyBanner);
  benchmark::RegisterBenchmark("DrawKeyBanner/22_strings", BM_DrawKeyBanner);
  benchmark::RegisterBenchmark("PutSprite/banner_xor", BM_PutBannerImage);
  benchmark::RegisterBenchmark("Limit/fill_balloon", BM_LimitFillBalloon);
  benchmark::RegisterBenchmark("Limit/unfill_balloon", BM_LimitUnfillBalloon);
  benchmark::RegisterBenchmark("Paint/balloon", BM_PaintBalloon);
  benchmark::RegisterBenchmark("Limit/copy_sprite", BM_LimitCopyFigureSprite);
  benchmark::RegisterBenchmark("PutSprite/arms_up_copy", BM_PutSprite, affixgame::PutAction::kCopy);
  benchmark::RegisterBenchmark("PutSprite/arms_up_xor", BM_PutSprite, affixgame::PutAction::kXor);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
