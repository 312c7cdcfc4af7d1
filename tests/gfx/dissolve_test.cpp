/*
 * Checks the random order in which bytes appear or vanish on the screen, and the effects that
 * follow it. MakeDissolveOrder fills one shared order; MakeShapeDissolveOrder then derives a list
 * for a shape, which FreeShapeDissolveOrder releases. That sets the sequence in the tests: seed,
 * order, list, effect. The effects are judged by the screen they leave, mostly against the direct
 * drawing calls, and by the time they take.
 */
#include <algorithm>
#include <numeric>

#include "launcher/gfx/timing.h"
#include "platform/clock.h"
#include "tests/gfx/gfx_fixture.h"

namespace gfx_test {
namespace {

using DissolveTest = GfxTest;
using Bytes = std::vector<uint8_t>;

std::vector<int> Order() {
  std::vector<int> order(kDissolveOrderSize);
  for (int e = 0; e < kDissolveOrderSize; ++e) order[e] = DissolveOrderEntry(e);
  return order;
}

std::vector<int> Identity(int n) {
  std::vector<int> values(n);
  std::iota(values.begin(), values.end(), 0);
  return values;
}

TEST_F(DissolveTest, NoSwapsGiveTheIdentity) {
  MakeDissolveOrder(0);
  EXPECT_EQ(Order(), Identity(kDissolveOrderSize));
}

TEST_F(DissolveTest, SwapsKeepAPermutationAndLeaveSomeEntriesInPlace) {
  for (uint16_t seed : {0, 1, 4242, 65535}) {
    SetRandomSeed(seed);
    MakeDissolveOrder(6000);
    std::vector<int> order = Order();
    int in_place = 0;
    // Counted before the sort below, which would put every entry in place.
    for (int e = 0; e < kDissolveOrderSize; ++e) in_place += order[e] == e;
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, Identity(kDissolveOrderSize)) << seed;
    // 12,000 touches of 8,000 entries leave about e^-1.5 of them alone.
    EXPECT_GT(in_place, 1200) << seed;
    // 8000 * e^-1.5 is about 1785, so both limits leave wide room for chance.
    EXPECT_LT(in_place, 2400) << seed;
  }
}

TEST_F(DissolveTest, DissolveOutClearsTheVisibleBytesOnly) {
  SetRandomSeed(5);
  MakeDissolveOrder(6000);
  std::fill(ScreenMemory(), ScreenMemory() + kVideoMemorySize, 0xC3);
  DissolveOut(0);
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kBytesPerRow; ++c) ASSERT_EQ(Screen(r, c), 0) << r << "," << c;
  }
  // The visible bytes fill offsets 0 to 7999 and 8192 to 16191; the bytes after each block are not
  // shown and must keep the fill value.
  for (int i = 8000; i < 8192; ++i) ASSERT_EQ(ScreenMemory()[i], 0xC3) << i;
  for (int i = 16192; i < kVideoMemorySize; ++i) ASSERT_EQ(ScreenMemory()[i], 0xC3) << i;
}

TEST_F(DissolveTest, DissolvePictureInShowsThePicture) {
  SetRandomSeed(6);
  MakeDissolveOrder(6000);
  HeapPicture picture;
  std::fill(picture.bytes.begin(), picture.bytes.end(), 0xEE);
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kBytesPerRow; ++c) picture.At(r, c) = static_cast<uint8_t>(r * 3 + c);
  }
  DissolvePictureIn(picture.data(), 0);
  // ShowPicture supplies the reference image. Memory is then cleared, so the second dissolve has
  // to produce that image by itself, with a different second argument.
  ShowPicture(picture.data());
  Bytes shown = ScreenCopy();
  std::memset(ScreenMemory(), 0, kVideoMemorySize);
  DissolvePictureIn(picture.data(), 1);
  EXPECT_EQ(ScreenCopy(), shown);
}

TEST_F(DissolveTest, ShapeListOfTheIdentityIsReadingOrder) {
  MakeDissolveOrder(0);
  ShapeHandle h = MakeShape(2, 3, {1, 2, 3, 4, 5, 6});
  ShapeDissolveOrder list = MakeShapeDissolveOrder(h);
  ASSERT_EQ(list.count, 6);
  EXPECT_EQ(std::vector<int>(list.entries, list.entries + 6), Identity(6));
  FreeShapeDissolveOrder(&list);
  EXPECT_EQ(list.entries, nullptr);
}

TEST_F(DissolveTest, ShapeListFollowsTheOrderAndHoldsEveryIndexOnce) {
  SetRandomSeed(77);
  MakeDissolveOrder(6000);
  std::vector<int> order = Order();
  // The sizes give 3952, 1, 8000 and 12000 bytes: below the order's size, the smallest, exactly
  // equal and above it.
  for (auto [width, height] : {std::pair{26, 152}, {1, 1}, {80, 100}, {80, 150}}) {
    ShapeHandle h = MakeShape(width, height, Bytes(width * height, 0));
    int n = width * height;
    ShapeDissolveOrder list = MakeShapeDissolveOrder(h);
    ASSERT_EQ(list.count, n);
    std::vector<int> entries(list.entries, list.entries + n);
    std::vector<int> expected;
    for (int v : order) {
      // A list keeps those entries of the order that are valid indexes for the shape. Indexes from
      // 8000 up do not occur in the order, so a 12000-byte shape gets 8000 to 11999 appended in
      // plain sequence.
      if (v < n) expected.push_back(v);
    }
    for (int v = kDissolveOrderSize; v < n; ++v) expected.push_back(v);  // beyond the order
    EXPECT_EQ(entries, expected) << width << " x " << height;
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, Identity(n));
    FreeShapeDissolveOrder(&list);
  }
}

TEST_F(DissolveTest, ShapeDissolvesEndLikeTheDirectDraws) {
  SetRandomSeed(9);
  MakeDissolveOrder(6000);
  for (int i = 0; i < kVideoMemorySize; ++i) ScreenMemory()[i] = static_cast<uint8_t>(i * 31);
  Bytes start = ScreenCopy();
  Bytes image_bytes(12 * 30), mask_bytes(12 * 30);
  for (size_t i = 0; i < image_bytes.size(); ++i) {
    image_bytes[i] = static_cast<uint8_t>(i * 7);
    mask_bytes[i] = static_cast<uint8_t>(i * 11);
  }
  ShapeHandle image = MakeShape(12, 30, image_bytes);
  ShapeHandle mask = MakeShape(12, 30, mask_bytes);
  // Image and mask have the same size, so one list serves both effects.
  ShapeDissolveOrder list = MakeShapeDissolveOrder(image);

  PutShape(image, 40, 170);
  Bytes put = ScreenCopy();
  // The start image goes back before each drawing, so the direct call and the dissolve meet the
  // same background.
  std::copy(start.begin(), start.end(), ScreenMemory());
  DissolveShapeIn(image, list, 0, 40, 170);
  EXPECT_EQ(ScreenCopy(), put);

  std::copy(start.begin(), start.end(), ScreenMemory());
  PutMaskedShape(mask, image, 40, 170);
  Bytes masked = ScreenCopy();
  std::copy(start.begin(), start.end(), ScreenMemory());
  DissolveMaskedShapeIn(mask, image, list, 0, 40, 170);
  EXPECT_EQ(ScreenCopy(), masked);
  FreeShapeDissolveOrder(&list);
}

TEST_F(DissolveTest, ShapeDissolveOffTheScreenIsClipped) {
  MakeDissolveOrder(0);
  ShapeHandle h = MakeShape(4, 4, Bytes(16, 0xFF));
  ShapeDissolveOrder list = MakeShapeDissolveOrder(h);
  // Starting at byte column 78 leaves two of the four columns, and row 198 leaves two rows: 4
  // bytes. At x = -8 the next shape starts two columns left of the screen, and again 2 * 2 bytes
  // remain. The corners are separate, so the counts add.
  DissolveShapeIn(h, list, 0, 78 * 4, 198);
  DissolveMaskedShapeIn(h, h, list, 0, -8, 198);
  int count = 0;
  for (int i = 0; i < kVideoMemorySize; ++i) count += ScreenMemory()[i] != 0;
  EXPECT_EQ(count, 4 + 4);
  FreeShapeDissolveOrder(&list);
}

TEST_F(DissolveTest, TheHostDissolvesInAboutASecondAndSoDoesTheGoodbyeWipe) {
  SetRandomSeed(3);
  MakeDissolveOrder(6000);
  ShapeHandle host = MakeShape(26, 152, Bytes(26 * 152, 0x55));
  ShapeDissolveOrder list = MakeShapeDissolveOrder(host);
  uint64_t start_us = vpc::Micros();
  DissolveShapeIn(host, list, 5, 0, 24);
  double host_s = (vpc::Micros() - start_us) / 1e6;
  start_us = vpc::Micros();
  DissolveOut(0);
  double wipe_s = (vpc::Micros() - start_us) / 1e6;
  // Each effect may miss one second by 5 percent, although the shape has 3952 bytes and the wipe
  // covers 16000.
  EXPECT_NEAR(host_s, 1.0, 0.05);
  EXPECT_NEAR(wipe_s, 1.0, 0.05);
  FreeShapeDissolveOrder(&list);
}

}  // namespace
}  // namespace gfx_test
