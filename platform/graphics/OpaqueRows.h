#pragma once

#include <cstddef>
#include <cstdint>

#include "PixelRect.h"
#include "TBitmap.h"

// Copies `area` of `bitmap` (which must lie inside it) as rows of opaque 32-bit words 0xFFRRGGBB,
// the layout a toolkit paints from without converting: the pixel at (left + x, top + y) goes to
// rows[y * stride + x]. The bitmap keeps its pixels column by column; the copy takes them a few
// columns at a time, so that both sides are walked in order.
namespace graphics {

// One cell, 0x00BBGGRR, as such a word.
constexpr std::uint32_t OpaqueWord(TColor cell) {
  return 0xFF000000u | SwapRedAndBlue(cell);
}

void CopyOpaqueRows(const TBitmap& bitmap, PixelRect area, std::uint32_t* rows, std::size_t stride);

}  // namespace graphics
