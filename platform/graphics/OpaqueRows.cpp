#include "OpaqueRows.h"

#include <cstring>

#include "CellBlocks.h"

// The vectors below never cross a call (every function that takes or gives one is inlined), so
// the compiler's warning that returning them differs between processors' extensions does not
// apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace graphics {
namespace {

// A block is kLanes columns of kLanes rows: kLanes cells to a vector, a column's or a row's.
// Opaque() does for each cell what OpaqueWord does for one.
struct FourLanes {
  static constexpr int kLanes = 4;
  using Cells = Cells4;

  // With its two halves swapped, 0x00BBGGRR is 0xGGRR00BB: red and blue are then in place, and
  // green is the cell's own. Swapping a word's halves is a number's rotation by 16 bits, the same
  // in either byte order.
  [[gnu::always_inline]] static Cells Opaque(const Cells& cells) {
    using Halves = std::uint16_t __attribute__((vector_size(16)));
    const auto halves = reinterpret_cast<Halves>(cells);
    const auto rotated =
        reinterpret_cast<Cells>(__builtin_shufflevector(halves, halves, 1, 0, 3, 2, 5, 4, 7, 6));
    return 0xFF000000u | (rotated & 0x00FF00FFu) | (cells & 0x0000FF00u);
  }
};

// `rowCount` rows of `kColumns` columns from `from` (its cells `height` apart a column) into
// `out`, one cell at a time: the edges that do not fill a block.
template <int kColumns>
[[gnu::always_inline]] inline void CopyColumns(const TColor* from, std::size_t height, int rowCount,
                                               std::uint32_t* out, std::size_t stride) {
  for (int y = 0; y < rowCount; ++y, out += stride) {
    for (int c = 0; c < kColumns; ++c)
      out[c] = OpaqueWord(from[static_cast<std::size_t>(c) * height + static_cast<std::size_t>(y)]);
  }
}

#ifdef EDGEMAPS_CELL_BLOCKS_AVX2
struct EightLanes {
  static constexpr int kLanes = 8;
  using Cells = Cells8;

  // x86 keeps a word's low byte first: a cell's bytes are red, green, blue, 0, and the toolkit's
  // word wants blue, green, red, then 0xFF. One byte shuffle, zeros coming from the second vector.
  [[gnu::always_inline]] static Cells Opaque(const Cells& cells) {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
    using Bytes = std::uint8_t __attribute__((vector_size(32)));
    const auto bytes = reinterpret_cast<Bytes>(cells);
    const Bytes swapped =
        __builtin_shufflevector(bytes, Bytes{}, 2, 1, 0, 32, 6, 5, 4, 32, 10, 9, 8, 32, 14, 13, 12,
                                32, 18, 17, 16, 32, 22, 21, 20, 32, 26, 25, 24, 32, 30, 29, 28, 32);
    return reinterpret_cast<Cells>(swapped) | 0xFF000000u;
  }
};

#endif

// One block from `from` (its columns `height` cells apart) into `out` (its rows `stride` apart).
template <typename Lanes>
[[gnu::always_inline]] inline void CopyBlock(const TColor* from, std::size_t height,
                                             std::uint32_t* out, std::size_t stride) {
  typename Lanes::Cells c[Lanes::kLanes];
#pragma GCC unroll 8
  for (int k = 0; k < Lanes::kLanes; ++k) {
    std::memcpy(&c[k], from + static_cast<std::size_t>(k) * height, sizeof c[k]);
    c[k] = Lanes::Opaque(c[k]);
  }
  Transpose(c);
#pragma GCC unroll 8
  for (int k = 0; k < Lanes::kLanes; ++k) {
    std::memcpy(out + static_cast<std::size_t>(k) * stride, &c[k], sizeof c[k]);
  }
}

// The area in blocks, and the edges that do not fill one cell by cell.
template <typename Lanes>
[[gnu::always_inline]] inline void CopyInBlocks(const TBitmap& bitmap, PixelRect area,
                                                std::uint32_t* rows, std::size_t stride) {
  constexpr int kBlock = Lanes::kLanes;
  const auto height = static_cast<std::size_t>(bitmap.Height());
  const int blockRows = area.height / kBlock * kBlock;
  int x = 0;
  for (; x + kBlock <= area.width; x += kBlock) {
    const TColor* from = bitmap.Column(area.left + x) + area.top;
    std::uint32_t* out = rows + x;
    for (int y = 0; y < blockRows; y += kBlock) {
      CopyBlock<Lanes>(from + y, height, out + static_cast<std::size_t>(y) * stride, stride);
    }
    CopyColumns<kBlock>(from + blockRows, height, area.height - blockRows,
                        out + static_cast<std::size_t>(blockRows) * stride, stride);
  }
  for (; x < area.width; ++x) {
    CopyColumns<1>(bitmap.Column(area.left + x) + area.top, height, area.height, rows + x, stride);
  }
}

#ifdef EDGEMAPS_CELL_BLOCKS_AVX2
[[gnu::target("avx2")]] void CopyOpaque(const TBitmap& bitmap, PixelRect area, std::uint32_t* rows,
                                        std::size_t stride) {
  CopyInBlocks<EightLanes>(bitmap, area, rows, stride);
}

[[gnu::target("default")]]
#endif
void CopyOpaque(const TBitmap& bitmap, PixelRect area, std::uint32_t* rows, std::size_t stride) {
  CopyInBlocks<FourLanes>(bitmap, area, rows, stride);
}

}  // namespace

void CopyOpaqueRows(const TBitmap& bitmap, PixelRect area, std::uint32_t* rows,
                    std::size_t stride) {
  CopyOpaque(bitmap, area, rows, stride);
}

}  // namespace graphics
