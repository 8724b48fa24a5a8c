#include "BmpCodec.h"

#include <cstring>
#include <string>

#include "ByteIo.h"
#include "CellBlocks.h"
#include "GraphicError.h"

// The vectors below never cross a call (every function that takes or gives one is inlined), so
// the compiler's warning that returning them differs between processors' extensions does not
// apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace graphics {
namespace {

// Offsets of the header fields.
constexpr std::size_t kType = 0, kFileSize = 2, kReserved1 = 6, kReserved2 = 8, kOffBits = 10,
                      kInfoSize = 14, kWidth = 18, kHeight = 22, kPlanes = 26, kBitCount = 28,
                      kCompression = 30, kSizeImage = 34, kXPelsPerMeter = 38, kYPelsPerMeter = 42,
                      kClrUsed = 46, kClrImportant = 50;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int32_t kPelsPerMeter = 2835;  // 72 dots per inch
// Columns decoded at once.
constexpr int kDecodeBlock = 8;

[[noreturn]] void Refuse(const char* field, long long found, const std::string& expected) {
  throw GraphicError("BMP " + std::string(field) + " is " + std::to_string(found) + ", expected " +
                     expected);
}

void Expect(const char* field, long long found, long long expected) {
  if (found != expected) Refuse(field, found, std::to_string(expected));
}

// One pixel's blue, green and red bytes as a cell. With kWord the four bytes from `from` are
// loaded as one word, 0x..RRGGBB, which needs a byte after the pixel's three.
template <bool kWord>
TColor PixelAt(const std::uint8_t* from) {
  if constexpr (kWord) {
    return SwapRedAndBlue(LoadU32(from));
  } else {
    return RGB(from[2], from[1], from[0]);
  }
}

// Rows `top` to `height - 1` of columns `left` to `left + kColumns - 1` of the image in `bytes`
// into the cells of a bitmap of its size, column by column from `cells`. A fixed number of
// columns, so that the compiler unrolls each row's run.
template <int kColumns, bool kWord>
[[gnu::always_inline]] inline void DecodeColumns(std::span<const std::uint8_t> bytes, int left,
                                                 int top, int width, int height, TColor* cells) {
  const std::size_t rowSize = BmpRowSize(width);
  const auto columnSize = static_cast<std::size_t>(height);
  TColor* to = cells + static_cast<std::size_t>(left) * columnSize;
  for (int y = top; y < height; ++y) {
    const std::uint8_t* from = bytes.data() + kBmpHeadersSize +
                               static_cast<std::size_t>(height - 1 - y) * rowSize +
                               static_cast<std::size_t>(left) * 3;
    for (int c = 0; c < kColumns; ++c, from += 3) {
      to[static_cast<std::size_t>(c) * columnSize + static_cast<std::size_t>(y)] =
          PixelAt<kWord>(from);
    }
  }
}

// Columns `left` to the last, a few at a time: each row's run of a block is read in order and each
// column's cells are written in order.
[[gnu::always_inline]] inline void DecodeFrom(int left, std::span<const std::uint8_t> bytes,
                                              int width, int height, TColor* cells) {
  const std::uint64_t rowSize = BmpRowSize(width);
  int x = left;
  for (; x + kDecodeBlock <= width; x += kDecodeBlock) {
    // Word loads while a byte of the row follows the block, within the data however it ends.
    if (static_cast<std::uint64_t>(x + kDecodeBlock) * 3 < rowSize) {
      DecodeColumns<kDecodeBlock, true>(bytes, x, 0, width, height, cells);
    } else {
      DecodeColumns<kDecodeBlock, false>(bytes, x, 0, width, height, cells);
    }
  }
  for (; x < width; ++x) DecodeColumns<1, false>(bytes, x, 0, width, height, cells);
}

#ifdef EDGEMAPS_CELL_BLOCKS_AVX2
// The eight pixels whose blue, green and red bytes start at `from`, as cells; reads 32 bytes.
// x86 keeps a word's low byte first, so a cell's bytes are red, green, blue, then 0.
[[gnu::always_inline]] inline Cells8 EightPixelsAt(const std::uint8_t* from) {
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
  using Bytes = std::uint8_t __attribute__((vector_size(32)));
  Bytes bytes;
  std::memcpy(&bytes, from, sizeof bytes);
  return reinterpret_cast<Cells8>(
      __builtin_shufflevector(bytes, Bytes{}, 2, 1, 0, 32, 5, 4, 3, 32, 8, 7, 6, 32, 11, 10, 9, 32,
                              14, 13, 12, 32, 17, 16, 15, 32, 20, 19, 18, 32, 23, 22, 21, 32));
}

// On AVX2, blocks of eight columns of eight rows: eight rows' runs in, transposed, eight columns'
// runs out, while the row holds the 32 bytes each run's load takes; the rows below the last
// block, and the columns after, as the baseline decodes them.
[[gnu::target("avx2")]] void DecodePixels(std::span<const std::uint8_t> bytes, int width,
                                          int height, TColor* cells) {
  const std::uint64_t rowSize = BmpRowSize(width);
  const int blockRows = height / 8 * 8;
  const auto columnSize = static_cast<std::size_t>(height);
  int x = 0;
  for (; x + 8 <= width && static_cast<std::uint64_t>(x) * 3 + 32 <= rowSize; x += 8) {
    for (int y = 0; y < blockRows; y += 8) {
      Cells8 c[8];
#pragma GCC unroll 8
      for (int k = 0; k < 8; ++k) {
        c[k] = EightPixelsAt(bytes.data() + kBmpHeadersSize +
                             static_cast<std::size_t>(height - 1 - y - k) * rowSize +
                             static_cast<std::size_t>(x) * 3);
      }
      Transpose(c);
#pragma GCC unroll 8
      for (int k = 0; k < 8; ++k) {
        std::memcpy(cells + static_cast<std::size_t>(x + k) * columnSize + y, &c[k], sizeof c[k]);
      }
    }
    DecodeColumns<8, true>(bytes, x, blockRows, width, height, cells);
  }
  DecodeFrom(x, bytes, width, height, cells);
}

[[gnu::target("default")]]
#endif
void DecodePixels(std::span<const std::uint8_t> bytes, int width, int height, TColor* cells) {
  DecodeFrom(0, bytes, width, height, cells);
}

struct Sides {
  int width;
  int height;
};

// The image's sides, once every field has been checked against the data.
Sides CheckedSides(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kBmpHeadersSize) {
    throw GraphicError("BMP is truncated: " + std::to_string(bytes.size()) +
                       " bytes, its headers alone take 54");
  }
  if (bytes[kType] != 'B' || bytes[kType + 1] != 'M') {
    Refuse("bfType", ReadU16(bytes, kType), "19778 (\"BM\")");
  }
  Expect("bfReserved1", ReadU16(bytes, kReserved1), 0);
  Expect("bfReserved2", ReadU16(bytes, kReserved2), 0);
  Expect("bfOffBits", ReadU32(bytes, kOffBits), kBmpHeadersSize);
  Expect("biSize", ReadU32(bytes, kInfoSize), kInfoHeaderSize);
  const std::int32_t width = ReadI32(bytes, kWidth);
  const std::int32_t height = ReadI32(bytes, kHeight);
  const std::string sides = "1 to " + std::to_string(TBitmap::kMaxSide);
  if (width < 1 || width > TBitmap::kMaxSide) Refuse("biWidth", width, sides);
  if (height < 1 || height > TBitmap::kMaxSide) Refuse("biHeight", height, sides + " (bottom-up)");
  Expect("biPlanes", ReadU16(bytes, kPlanes), 1);
  Expect("biBitCount", ReadU16(bytes, kBitCount), 24);
  Expect("biCompression", ReadU32(bytes, kCompression), 0);
  const std::uint64_t rowSize = BmpRowSize(width);
  const std::uint64_t imageSize = rowSize * static_cast<std::uint64_t>(height);
  Expect("biSizeImage", ReadU32(bytes, kSizeImage), static_cast<long long>(imageSize));
  // The resolution does not change a pixel: any value is accepted.
  (void)ReadI32(bytes, kXPelsPerMeter);
  (void)ReadI32(bytes, kYPelsPerMeter);
  Expect("biClrUsed", ReadU32(bytes, kClrUsed), 0);
  Expect("biClrImportant", ReadU32(bytes, kClrImportant), 0);
  Expect("bfSize", ReadU32(bytes, kFileSize), static_cast<long long>(kBmpHeadersSize + imageSize));
  if (bytes.size() != kBmpHeadersSize + imageSize) {
    throw GraphicError("BMP holds " + std::to_string(bytes.size()) + " bytes, but bfSize is " +
                       std::to_string(kBmpHeadersSize + imageSize) +
                       (bytes.size() < kBmpHeadersSize + imageSize ? " (truncated)" : ""));
  }
  return {width, height};
}

}  // namespace

std::uint32_t BmpRowSize(int width) {
  return (static_cast<std::uint32_t>(width) * 3u + 3u) & ~3u;
}

std::vector<std::uint8_t> EncodeBmp(const TBitmap& bitmap) {
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  const std::uint32_t rowSize = BmpRowSize(width);
  const std::uint32_t imageSize = rowSize * static_cast<std::uint32_t>(height);

  std::vector<std::uint8_t> out;
  out.reserve(kBmpHeadersSize + imageSize);
  out.push_back('B');
  out.push_back('M');
  AppendU32(out, kBmpHeadersSize + imageSize);
  AppendU16(out, 0);
  AppendU16(out, 0);
  AppendU32(out, kBmpHeadersSize);
  AppendU32(out, kInfoHeaderSize);
  AppendU32(out, static_cast<std::uint32_t>(width));
  AppendU32(out, static_cast<std::uint32_t>(height));
  AppendU16(out, 1);
  AppendU16(out, 24);
  AppendU32(out, 0);
  AppendU32(out, imageSize);
  AppendU32(out, kPelsPerMeter);
  AppendU32(out, kPelsPerMeter);
  AppendU32(out, 0);
  AppendU32(out, 0);

  const TCanvas& canvas = bitmap.Canvas();
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const TColor color = canvas.Pixels(x, y);
      out.push_back(GetBValue(color));
      out.push_back(GetGValue(color));
      out.push_back(GetRValue(color));
    }
    out.resize(out.size() + (rowSize - static_cast<std::uint32_t>(width) * 3u), 0);
  }
  return out;
}

std::unique_ptr<TBitmap> DecodeBmp(std::span<const std::uint8_t> bytes) {
  const auto [width, height] = CheckedSides(bytes);
  auto bitmap = std::make_unique<TBitmap>(width, height);
  DecodePixels(bytes, width, height, bitmap->Column(0));
  return bitmap;
}

std::optional<OneColour> OneColourOfBmp(std::span<const std::uint8_t> bytes) {
  const auto [width, height] = CheckedSides(bytes);
  const std::size_t rowSize = BmpRowSize(width);
  const std::size_t pixelBytes = static_cast<std::size_t>(width) * 3;
  const std::uint8_t* first = bytes.data() + kBmpHeadersSize;
  // A row repeats with a period of three bytes exactly when its pixels are all the same; then
  // every other row must equal it. The padding after a row's pixels is no pixel.
  if (std::memcmp(first, first + 3, pixelBytes - 3) != 0) return std::nullopt;
  for (int y = 1; y < height; ++y) {
    if (std::memcmp(first + static_cast<std::size_t>(y) * rowSize, first, pixelBytes) != 0) {
      return std::nullopt;
    }
  }
  return OneColour{PixelAt<false>(first), width, height};
}

}  // namespace graphics
