#include "TBitmap.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace {

TColor* CheckedAllocation(int width, int height) {
  if (width < 1 || height < 1 || width > TBitmap::kMaxSide || height > TBitmap::kMaxSide) {
    throw std::invalid_argument(
        "bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
        " is out of range: each side must be 1 to " + std::to_string(TBitmap::kMaxSide));
  }
  // The framed grid of cells that TCanvas reads, plus its drop cell; the frame reads as invalid.
  const std::size_t cells =
      static_cast<std::size_t>(width + 2) * static_cast<std::size_t>(height + 2);
  TColor* pixels = new TColor[cells + 1];
  std::fill(pixels, pixels + cells + 1, CLR_INVALID);
  for (std::size_t column = 1; column <= static_cast<std::size_t>(width); ++column) {
    TColor* cell = pixels + column * static_cast<std::size_t>(height + 2) + 1;
    std::fill(cell, cell + height, RGB(0, 0, 0));
  }
  return pixels;
}

}  // namespace

TBitmap::TBitmap(int width, int height)
    : pixels_(CheckedAllocation(width, height)),
      canvas_(pixels_.get(), static_cast<std::uint16_t>(width),
              static_cast<std::uint16_t>(height)) {
  SetListener(nullptr);
}
