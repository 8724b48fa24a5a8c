#include "OpaqueRows.h"

#include <algorithm>

namespace {

// 0x00BBGGRR to 0xFFRRGGBB.
constexpr std::uint32_t Opaque(TColor cell) {
  return 0xFF000000u | (cell & 0xFFu) << 16 | (cell & 0xFF00u) | (cell >> 16 & 0xFFu);
}

// Columns taken at once: one cache line of each row written, few enough streams read.
constexpr int kBlock = 16;

}  // namespace

void CopyOpaqueRows(const TBitmap& bitmap, PixelRect area, std::uint32_t* rows,
                    std::size_t stride) {
  for (int x0 = 0; x0 < area.width; x0 += kBlock) {
    const int columns = std::min(kBlock, area.width - x0);
    const TColor* from[kBlock];
    for (int c = 0; c < columns; ++c) from[c] = bitmap.Column(area.left + x0 + c) + area.top;
    std::uint32_t* out = rows + x0;
    for (int y = 0; y < area.height; ++y, out += stride) {
      for (int c = 0; c < columns; ++c) out[c] = Opaque(from[c][y]);
    }
  }
}
