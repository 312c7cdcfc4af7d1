// Feeds arbitrary printer streams to the renderer's reader: it must stay in
// bounds, keep its extents on the page, and put dots only inside them (the
// drawing stops at the extents).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "platform/printer/page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static vpc::DotRaster raster;
  vpc::ParsePrintout(std::span<const uint8_t>(data, size), &raster);
  if (raster.extent_columns < 0 || raster.extent_columns > vpc::kRasterColumns ||
      raster.extent_rows < 0 || raster.extent_rows > vpc::kRasterRows ||
      raster.dots.size() != static_cast<std::size_t>(vpc::kRasterColumns) * vpc::kRasterRows) {
    std::abort();
  }
  // memchr, not a loop of our own: the fuzzer would trace every compare.
  const auto has_dot = [](int row, int first_column, std::size_t count) {
    const uint8_t* at = raster.dots.data() + static_cast<std::size_t>(row) * vpc::kRasterColumns;
    return count > 0 && std::memchr(at + first_column, 1, count) != nullptr;
  };
  for (int row = 0; row < raster.extent_rows; ++row) {
    if (has_dot(row, raster.extent_columns, vpc::kRasterColumns - raster.extent_columns)) {
      std::abort();
    }
  }
  if (has_dot(
          raster.extent_rows, 0,
          static_cast<std::size_t>(vpc::kRasterRows - raster.extent_rows) * vpc::kRasterColumns)) {
    std::abort();
  }
  return 0;
}
