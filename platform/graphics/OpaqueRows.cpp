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

// The area one cell at a time: for an area narrower or lower than a block.
[[gnu::always_inline]] inline void CopyCells(const TBitmap& bitmap, PixelRect area,
                                             std::uint32_t* rows, std::size_t stride) {
  for (int x = 0; x < area.width; ++x) {
    const TColor* from = bitmap.Column(area.left + x) + area.top;
    for (int y = 0; y < area.height; ++y) {
      rows[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)] =
          OpaqueWord(from[y]);
    }
  }
}

#ifdef EDGEMAPS_CELL_BLOCKS_AVX2
struct EightLanes {
  static constexpr int kLanes = 8;
  using Cells = Cells8;

  // x86 keeps a word's low byte first: a cell's bytes are red, green, blue, 0, and the toolkit's
  // word wants blue, green, red, then 0xFF. One byte shuffle within the vector, whose fourth byte
  // of each word the `or` then sets.
  [[gnu::always_inline]] static Cells Opaque(const Cells& cells) {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
    using Bytes = std::uint8_t __attribute__((vector_size(32)));
    const auto bytes = reinterpret_cast<Bytes>(cells);
    const Bytes swapped =
        __builtin_shufflevector(bytes, bytes, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15,
                                18, 17, 16, 19, 22, 21, 20, 23, 26, 25, 24, 27, 30, 29, 28, 31);
    return reinterpret_cast<Cells>(swapped) | 0xFF000000u;
  }
};

#endif

// One block from `from` (its columns `columnStride` cells apart) into `out` (its rows `stride`
// apart).
template <typename Lanes>
[[gnu::always_inline]] inline void CopyBlock(const TColor* from, std::size_t columnStride,
                                             std::uint32_t* out, std::size_t stride) {
  typename Lanes::Cells c[Lanes::kLanes];
#pragma GCC unroll 8
  for (int k = 0; k < Lanes::kLanes; ++k) {
    std::memcpy(&c[k], from + static_cast<std::size_t>(k) * columnStride, sizeof c[k]);
    c[k] = Lanes::Opaque(c[k]);
  }
  Transpose(c);
#pragma GCC unroll 8
  for (int k = 0; k < Lanes::kLanes; ++k) {
    std::memcpy(out + static_cast<std::size_t>(k) * stride, &c[k], sizeof c[k]);
  }
}

// The blocks of kBlock columns from `from` (its columns `columnStride` cells apart), for `rowCount`
// rows (at least kBlock): the last, when the rows do not fill it, starts kBlock rows before their
// end and overlaps the one before it, whose shared cells it copies again, the same.
template <typename Lanes>
[[gnu::always_inline]] inline void CopyColumns(const TColor* from, std::size_t columnStride,
                                               int rowCount, std::uint32_t* out,
                                               std::size_t stride) {
  constexpr int kBlock = Lanes::kLanes;
  int y = 0;
  for (; y + kBlock <= rowCount; y += kBlock) {
    CopyBlock<Lanes>(from + y, columnStride, out + static_cast<std::size_t>(y) * stride, stride);
  }
  if (y < rowCount) {
    y = rowCount - kBlock;
    CopyBlock<Lanes>(from + y, columnStride, out + static_cast<std::size_t>(y) * stride, stride);
  }
}

// The area in blocks, the last of each row and each column overlapping the one before when the
// area does not fill it; an area narrower or lower than a block cell by cell.
template <typename Lanes>
[[gnu::always_inline]] inline void CopyInBlocks(const TBitmap& bitmap, PixelRect area,
                                                std::uint32_t* rows, std::size_t stride) {
  constexpr int kBlock = Lanes::kLanes;
  if (area.width < kBlock || area.height < kBlock) {
    CopyCells(bitmap, area, rows, stride);
    return;
  }
  const auto columnStride = static_cast<std::size_t>(bitmap.ColumnStride());
  const auto columns = [&](int x) __attribute__((always_inline)) {
    CopyColumns<Lanes>(bitmap.Column(area.left + x) + area.top, columnStride, area.height, rows + x,
                       stride);
  };
  int x = 0;
  for (; x + kBlock <= area.width; x += kBlock) columns(x);
  if (x < area.width) columns(area.width - kBlock);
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
