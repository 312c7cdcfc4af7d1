// Feeds arbitrary printer streams to the renderer's reader: it must stay in
// bounds, keep its extents on the page, and put dots only inside them (the
// drawing stops at the extents).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/printout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static vpc::DotRaster raster;
  vpc::ParsePrintout(std::span<const uint8_t>(data, size), &raster);
  if (raster.extent_columns < 0 || raster.extent_columns > vpc::kRasterColumns ||
      raster.extent_rows < 0 || raster.extent_rows > vpc::kRasterRows ||
      raster.dots.size() != static_cast<std::size_t>(vpc::kRasterColumns) * vpc::kRasterRows) {
    std::abort();
  }
  const auto row_start = [](int row) {
    return raster.dots.begin() + static_cast<std::ptrdiff_t>(row) * vpc::kRasterColumns;
  };
  for (int row = 0; row < raster.extent_rows; ++row) {
    if (std::find(row_start(row) + raster.extent_columns, row_start(row + 1), 1) !=
        row_start(row + 1)) {
      std::abort();
    }
  }
  if (std::find(row_start(raster.extent_rows), raster.dots.end(), 1) != raster.dots.end()) {
    std::abort();
  }
  return 0;
}
