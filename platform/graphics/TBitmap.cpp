#include "TBitmap.h"

#include <new>
#include <stdexcept>
#include <string>

namespace {

// The cells of the picture, column by column, with the slack that TCanvas's safe cells need: one
// cell before (row -1 of column 0) and kMaxSide + 1 after the last column's first cell. Zeroed
// memory is black; slack that nothing touches is never made resident.
TColor* CheckedAllocation(int width, int height) {
  if (width < 1 || height < 1 || width > TBitmap::kMaxSide || height > TBitmap::kMaxSide) {
    throw std::invalid_argument(
        "bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
        " is out of range: each side must be 1 to " + std::to_string(TBitmap::kMaxSide));
  }
  const std::size_t cells = 1 +
                            static_cast<std::size_t>(width - 1) * static_cast<std::size_t>(height) +
                            TBitmap::kMaxSide + 1;
  void* memory = std::calloc(cells, sizeof(TColor));
  if (memory == nullptr) throw std::bad_alloc();
  return static_cast<TColor*>(memory);
}

}  // namespace

TBitmap::TBitmap(int width, int height)
    : allocation_(CheckedAllocation(width, height)),
      canvas_(allocation_.get() + 1, static_cast<std::uint16_t>(width),
              static_cast<std::uint16_t>(height)) {
  SetListener(nullptr);
}
