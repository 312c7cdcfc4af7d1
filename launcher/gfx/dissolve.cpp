/*
 * Scatters bytes onto the screen in the order of one shuffled table of indices. MakeDissolveOrder
 * has to fill the table first: until then it holds zeros, and a screen dissolve would touch only
 * the first byte of each half. Screen dissolves walk the table directly, while a shape needs its
 * own list drawn from it beforehand.
 */
#include "launcher/gfx/dissolve.h"

#include <cstdlib>
#include <initializer_list>

#include "launcher/gfx/raster.h"
#include "launcher/gfx/shapes_internal.h"
#include "launcher/gfx/timing.h"
#include "platform/clock.h"

namespace launcher::gfx {

namespace {

constexpr int kHalfScreenBytes = kDissolveOrderSize;  // rows 0-99, and rows 100-199

uint16_t g_dissolve_order[kDissolveOrderSize];

// Zero or less waits not at all; cast to unsigned, a negative delay would become a huge one.
void Spin(int delay) {
  if (delay > 0) vpc::DelayMicros(static_cast<uint64_t>(delay) * kSpinStep_us);
}

// One step of a whole-screen dissolve: the byte of entry e in the top half
// and its partner 100 rows below get `value_of(row, column)`.
template <typename ValueOf>
void DissolveScreen(int delay, ValueOf value_of) {
  for (int e = 0; e < kDissolveOrderSize; ++e) {
    // One entry serves both halves: with 80 bytes to a row, 165 is row 2, column 5, and its
    // partner 8,165 is row 102, column 5.
    for (int v : {int{g_dissolve_order[e]}, g_dissolve_order[e] + kHalfScreenBytes}) {
      int row = v / kBytesPerRow;
      int column = v % kBytesPerRow;
      *ScreenByte(row, column) = value_of(row, column);
    }
    vpc::DelayMicros(kScreenDissolveStep_us);
    Spin(delay);
  }
}

}  // namespace

void MakeDissolveOrder(int swaps) {
  for (int i = 0; i < kDissolveOrderSize; ++i) g_dissolve_order[i] = static_cast<uint16_t>(i);
  // Swapping keeps each index in the table exactly once, so no byte is missed; with few swaps much
  // of the order still runs from top to bottom.
  for (int i = 0; i < swaps; ++i) {
    int a = Random() % kDissolveOrderSize;
    int b = Random() % kDissolveOrderSize;
    uint16_t t = g_dissolve_order[a];
    g_dissolve_order[a] = g_dissolve_order[b];
    g_dissolve_order[b] = t;
  }
}

int DissolveOrderEntry(int e) {
  return e >= 0 && e < kDissolveOrderSize ? g_dissolve_order[e] : -1;
}

void DissolveOut(int delay) {
  DissolveScreen(delay, [](int, int) { return uint8_t{0}; });
}

void DissolvePictureIn(const uint8_t* buffer, int delay) {
  DissolveScreen(delay, [buffer](int row, int column) { return ReadBuffer(buffer, row, column); });
}

ShapeDissolveOrder MakeShapeDissolveOrder(ShapeHandle h) {
  const ShapeSlot& slot = ShapeSlotOf(h);
  int n = ShapeBytes(slot);
  ShapeDissolveOrder list;
  // At least one entry is asked for, so a null result means no memory and not an empty shape.
  list.entries = static_cast<uint16_t*>(std::malloc(sizeof(uint16_t) * (n > 0 ? n : 1)));
  if (list.entries == nullptr) return list;
  int count = 0;
  for (int e = 0; e < kDissolveOrderSize && count < n; ++e) {
    // Keeps the shared order but drops indices outside the shape: for 4 bytes, 7, 2, 0, 9, 3, 1
    // becomes 2, 0, 3, 1.
    if (g_dissolve_order[e] < n) list.entries[count++] = g_dissolve_order[e];
  }
  // A shape beyond the order's 8,000 bytes gets its remaining bytes in
  // reading order, so that the list still holds every byte once.
  for (int v = kDissolveOrderSize; count < n; ++v) list.entries[count++] = static_cast<uint16_t>(v);
  list.count = count;
  return list;
}

void FreeShapeDissolveOrder(ShapeDissolveOrder* list) {
  std::free(list->entries);
  *list = ShapeDissolveOrder{};
}

bool DissolveShapeIn(ShapeHandle h, const ShapeDissolveOrder& list, int delay, int x, int y16,
                     bool (*cut)()) {
  constexpr int kBytesBetweenCuts = 64;
  const ShapeSlot* slot = DrawableSlot(h);
  if (slot == nullptr) return false;
  int n = ShapeBytes(*slot);
  int column = ByteColumn(x);
  for (int i = 0; i < n && i < list.count; ++i) {
    int v = list.entries[i];
    if (v >= n) continue;
    uint8_t* target = ScreenByte(y16 + v / slot->width, column + v % slot->width);
    if (target) *target = slot->data[v];
    Spin(delay);
    // Asked after list entries 0, 64, 128 and so on; the bytes already drawn stay on screen.
    if (cut != nullptr && i % kBytesBetweenCuts == 0 && cut()) return true;
  }
  return false;
}

void DissolveMaskedShapeIn(ShapeHandle mask, ShapeHandle image, const ShapeDissolveOrder& list,
                           int delay, int x, int y16) {
  const ShapeSlot* image_slot = DrawableSlot(image);
  const ShapeSlot* mask_slot = DrawableSlot(mask);
  if (image_slot == nullptr || mask_slot == nullptr) return;
  int n = ShapeBytes(*image_slot);
  int mask_size = ShapeBytes(*mask_slot);
  int column = ByteColumn(x);
  for (int i = 0; i < n && i < list.count; ++i) {
    int v = list.entries[i];
    if (v >= n) continue;
    uint8_t* target = ScreenByte(y16 + v / image_slot->width, column + v % image_slot->width);
    // Mask bits that are 1 keep the screen: 0xAB with mask 0xF0 and image 0x05 becomes 0xA5. Bytes
    // past the mask's end are left alone.
    if (target && v < mask_size) *target = (*target & mask_slot->data[v]) ^ image_slot->data[v];
    Spin(delay);
  }
}

}  // namespace launcher::gfx
