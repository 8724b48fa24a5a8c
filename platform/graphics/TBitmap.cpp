#include "TBitmap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// A bitmap is made to be written: its picture's cells are made resident in one call, where a page
// fault for each page costs more. Where the system cannot, they fault in one by one as before.
void MakeResident(const TColor* cells, std::size_t count) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(cells);
  const std::uintptr_t first = begin / page * page;
  const std::uintptr_t end = begin + count * sizeof(TColor);
  madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

// The cells of the picture, column by column, each column followed by its margin, with the slack
// that TCanvas's safe cells need: one cell before (row -1 of column 0) and kMaxSide + 1 after the
// last column's first cell, or its cells and margin where they reach further. Zeroed memory is
// black; slack that nothing touches is never made resident.
TColor* CheckedAllocation(int width, int height) {
  if (width < 1 || height < 1 || width > TBitmap::kMaxSide || height > TBitmap::kMaxSide) {
    throw std::invalid_argument(
        "bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
        " is out of range: each side must be 1 to " + std::to_string(TBitmap::kMaxSide));
  }
  const auto stride = static_cast<std::size_t>(height) + TCanvas::kMarginRows;
  const std::size_t cells = 1 + static_cast<std::size_t>(width - 1) * stride +
                            std::max<std::size_t>(stride, TBitmap::kMaxSide + 1);
  void* memory = std::calloc(cells, sizeof(TColor));
  if (memory == nullptr) throw std::bad_alloc();
  return static_cast<TColor*>(memory);
}

}  // namespace

TBitmap::TBitmap(int width, int height)
    : allocation_(CheckedAllocation(width, height)),
      canvas_(allocation_.get() + 1, static_cast<std::uint16_t>(width),
              static_cast<std::uint16_t>(height)) {
  MakeResident(canvas_.cells_, static_cast<std::size_t>(width * ColumnStride()));
  for (int x = 0; x < width; ++x)
    std::fill_n(Column(x) + height, TCanvas::kMarginRows, CLR_INVALID);
  SetListener(nullptr);
}
