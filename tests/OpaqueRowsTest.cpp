#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/graphics/OpaqueRows.h"

namespace {

// Each pixel's colour encodes its own coordinates, so a word copied from the wrong place shows
// where it came from.
TColor CodeOf(int x, int y) {
  return RGB(x & 0xFF, y & 0xFF, (x >> 8) | (y >> 8) << 4);
}

TEST(OpaqueRows, CopyEveryPixelOfTheAreaToItsRowAndNothingElse) {
  constexpr int kWidth = 37, kHeight = 21;
  TBitmap bitmap(kWidth, kHeight);
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) bitmap.Canvas().Pixels(x, y) = CodeOf(x, y);
  }
  // The whole bitmap, a block edge inside (16 and 17 columns), one pixel, a column, a row; then
  // every width and height around the blocks of four and of eight cells, whose last block of a
  // row or a column overlaps the one before it, each at an offset of its own.
  std::vector<PixelRect> areas = {{0, 0, kWidth, kHeight}, {3, 2, 16, 5}, {20, 0, 17, 21},
                                  {36, 20, 1, 1},          {5, 0, 1, 21}, {0, 9, 37, 1}};
  const int sides[] = {1, 3, 4, 5, 7, 8, 9, 11, 12, 13, 15, 16, 17};
  for (int width : sides) {
    for (int height : sides) areas.push_back({width % 5, height % 4, width, height});
  }
  constexpr std::uint32_t kUntouched = 0x12345678u;
  for (const PixelRect& area : areas) {
    const std::size_t stride = static_cast<std::size_t>(area.width) + 3;
    std::vector<std::uint32_t> rows(stride * static_cast<std::size_t>(area.height), kUntouched);
    graphics::CopyOpaqueRows(bitmap, area, rows.data(), stride);
    for (int y = 0; y < area.height; ++y) {
      for (std::size_t x = 0; x < stride; ++x) {
        const std::uint32_t found = rows[static_cast<std::size_t>(y) * stride + x];
        const int column = area.left + static_cast<int>(x);
        const TColor cell = CodeOf(column, area.top + y);
        const std::uint32_t expected =
            x < static_cast<std::size_t>(area.width)
                ? 0xFF000000u | GetRValue(cell) << 16 | GetGValue(cell) << 8 | GetBValue(cell)
                : kUntouched;
        ASSERT_EQ(found, expected)
            << "area at " << area.left << ", " << area.top << ", " << area.width << " x "
            << area.height << ": word " << x << " of row " << y;
      }
    }
  }
}

}  // namespace
