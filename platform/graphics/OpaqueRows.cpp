#include "OpaqueRows.h"

namespace {

// 0x00BBGGRR to 0xFFRRGGBB.
constexpr std::uint32_t Opaque(TColor cell) {
  return 0xFF000000u | SwapRedAndBlue(cell);
}

// Columns taken at once. A fixed number, so that the compiler turns each row's run into a few
// vector stores; the last columns that do not fill a block go one by one.
constexpr int kBlock = 8;

// `columns` columns from `from` (its cells `height` apart a column) into `out`.
template <int kColumns>
void CopyColumns(const TColor* from, std::size_t height, int rowCount, std::uint32_t* out,
                 std::size_t stride) {
  for (int y = 0; y < rowCount; ++y, out += stride) {
    for (int c = 0; c < kColumns; ++c)
      out[c] = Opaque(from[static_cast<std::size_t>(c) * height + static_cast<std::size_t>(y)]);
  }
}

}  // namespace

void CopyOpaqueRows(const TBitmap& bitmap, PixelRect area, std::uint32_t* rows,
                    std::size_t stride) {
  const auto height = static_cast<std::size_t>(bitmap.Height());
  int x = 0;
  for (; x + kBlock <= area.width; x += kBlock) {
    CopyColumns<kBlock>(bitmap.Column(area.left + x) + area.top, height, area.height, rows + x,
                        stride);
  }
  for (; x < area.width; ++x) {
    CopyColumns<1>(bitmap.Column(area.left + x) + area.top, height, area.height, rows + x, stride);
  }
}
