#include "OpaqueRows.h"

#include <cstring>

#include "ProcessorClones.h"

// The vectors below never cross a call (every function that takes or gives one is inlined), so
// GCC's note that their passing differs between processors' extensions does not apply.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace {

// Eight cells: eight rows of one column, or eight columns of one row.
using Cells = std::uint32_t __attribute__((vector_size(32)));
constexpr int kBlock = 8;

// 0x00BBGGRR to 0xFFRRGGBB.
constexpr std::uint32_t Opaque(TColor cell) {
  return 0xFF000000u | SwapRedAndBlue(cell);
}

// The same for each cell of a vector. Rotated by 16 bits, 0x00BBGGRR is 0xGGRR00BB: red and blue
// are then in place, and green is the cell's own. The cells are numbers, so this means the same
// in either byte order.
template <typename Vector>
[[gnu::always_inline]] inline Vector OpaqueCells(Vector cells) {
  const Vector rotated = cells << 16 | cells >> 16;
  return 0xFF000000u | (rotated & 0x00FF00FFu) | (cells & 0x0000FF00u);
}

// `rowCount` rows of `kColumns` columns from `from` (its cells `height` apart a column) into
// `out`, one cell at a time: the edges that do not fill a block.
template <int kColumns>
[[gnu::always_inline]] inline void CopyColumns(const TColor* from, std::size_t height, int rowCount,
                                               std::uint32_t* out, std::size_t stride) {
  for (int y = 0; y < rowCount; ++y, out += stride) {
    for (int c = 0; c < kColumns; ++c)
      out[c] = Opaque(from[static_cast<std::size_t>(c) * height + static_cast<std::size_t>(y)]);
  }
}

// Every loop over a block's vectors is unrolled, so that the vectors stay in registers.

// Element k of the result is element kIndex[k] of a followed by b.
template <int... kIndex, typename Vector>
[[gnu::always_inline]] inline Vector Mix(Vector a, Vector b) {
  return __builtin_shuffle(a, b, Vector{kIndex...});
}

// Eight columns of eight rows in, eight rows of eight columns out: within halves of four first,
// then the halves, so that each shuffle is one of the processor's own.
[[gnu::always_inline]] inline void Transpose(Cells (&c)[8]) {
  Cells pairs[8];
#pragma GCC unroll 8
  for (int k = 0; k < 8; k += 2) {
    pairs[k] = Mix<0, 8, 1, 9, 4, 12, 5, 13>(c[k], c[k + 1]);
    pairs[k + 1] = Mix<2, 10, 3, 11, 6, 14, 7, 15>(c[k], c[k + 1]);
  }
  Cells quads[8];
#pragma GCC unroll 8
  for (int k = 0; k < 8; k += 4) {
#pragma GCC unroll 8
    for (int h = 0; h < 2; ++h) {
      quads[k + 2 * h] = Mix<0, 1, 8, 9, 4, 5, 12, 13>(pairs[k + h], pairs[k + h + 2]);
      quads[k + 2 * h + 1] = Mix<2, 3, 10, 11, 6, 7, 14, 15>(pairs[k + h], pairs[k + h + 2]);
    }
  }
// quads[q] holds rows q and q + 4 of columns 0-3; quads[q + 4] the same of columns 4-7.
#pragma GCC unroll 8
  for (int q = 0; q < 4; ++q) {
    c[q] = Mix<0, 1, 2, 3, 8, 9, 10, 11>(quads[q], quads[q + 4]);
    c[q + 4] = Mix<4, 5, 6, 7, 12, 13, 14, 15>(quads[q], quads[q + 4]);
  }
}

// Eight columns of eight rows from `from` into eight rows of `out`.
[[gnu::always_inline]] inline void CopyBlock(const TColor* from, std::size_t height,
                                             std::uint32_t* out, std::size_t stride) {
  Cells c[kBlock];
#pragma GCC unroll 8
  for (int k = 0; k < kBlock; ++k) {
    std::memcpy(&c[k], from + static_cast<std::size_t>(k) * height, sizeof c[k]);
    c[k] = OpaqueCells(c[k]);
  }
  Transpose(c);
#pragma GCC unroll 8
  for (int k = 0; k < kBlock; ++k) {
    std::memcpy(out + static_cast<std::size_t>(k) * stride, &c[k], sizeof c[k]);
  }
}

}  // namespace

// On x86, built for the baseline and for AVX2 (ProcessorClones.h): there a vector holds eight
// cells. The baseline's holds four, and the compiler builds each shuffle of eight from those.
// Blocks of 8 x 8, and the edges that do not fill one cell by cell.
EDGEMAPS_CLONED void CopyOpaqueRows(const TBitmap& bitmap, PixelRect area, std::uint32_t* rows,
                                    std::size_t stride) {
  const auto height = static_cast<std::size_t>(bitmap.Height());
  const int blockRows = area.height / kBlock * kBlock;
  int x = 0;
  for (; x + kBlock <= area.width; x += kBlock) {
    const TColor* from = bitmap.Column(area.left + x) + area.top;
    std::uint32_t* out = rows + x;
    for (int y = 0; y < blockRows; y += kBlock) {
      CopyBlock(from + y, height, out + static_cast<std::size_t>(y) * stride, stride);
    }
    CopyColumns<kBlock>(from + blockRows, height, area.height - blockRows,
                        out + static_cast<std::size_t>(blockRows) * stride, stride);
  }
  for (; x < area.width; ++x) {
    CopyColumns<1>(bitmap.Column(area.left + x) + area.top, height, area.height, rows + x, stride);
  }
}
