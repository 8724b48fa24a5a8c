#include "BmpCodec.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ByteIo.h"
#include "CellBlocks.h"
#include "GraphicError.h"

#ifdef EDGEMAPS_CELL_BLOCKS_AVX2
#include <immintrin.h>
#endif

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

// Columns `left` to `left + kColumns - 1` of the image in `bytes` into the cells of a bitmap of its
// size, column by column from `cells`, each `stride` cells after the one before. A fixed number of
// columns, so that the compiler unrolls each row's run.
template <int kColumns, bool kWord>
[[gnu::always_inline]] inline void DecodeColumns(std::span<const std::uint8_t> bytes, int left,
                                                 int width, int height, TColor* cells,
                                                 std::size_t stride) {
  const std::size_t rowSize = BmpRowSize(width);
  TColor* to = cells + static_cast<std::size_t>(left) * stride;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = bytes.data() + kBmpHeadersSize +
                               static_cast<std::size_t>(height - 1 - y) * rowSize +
                               static_cast<std::size_t>(left) * 3;
    for (int c = 0; c < kColumns; ++c, from += 3) {
      to[static_cast<std::size_t>(c) * stride + static_cast<std::size_t>(y)] = PixelAt<kWord>(from);
    }
  }
}

// Every column, a few at a time: each row's run of a block is read in order and each column's
// cells are written in order.
[[gnu::always_inline]] inline void DecodeInRuns(std::span<const std::uint8_t> bytes, int width,
                                                int height, TColor* cells, std::size_t stride) {
  const std::uint64_t rowSize = BmpRowSize(width);
  int x = 0;
  for (; x + kDecodeBlock <= width; x += kDecodeBlock) {
    // Word loads while a byte of the row follows the block, within the data however it ends.
    if (static_cast<std::uint64_t>(x + kDecodeBlock) * 3 < rowSize) {
      DecodeColumns<kDecodeBlock, true>(bytes, x, width, height, cells, stride);
    } else {
      DecodeColumns<kDecodeBlock, false>(bytes, x, width, height, cells, stride);
    }
  }
  for (; x < width; ++x) DecodeColumns<1, false>(bytes, x, width, height, cells, stride);
}

#ifdef EDGEMAPS_CELL_BLOCKS_AVX2
// The eight pixels whose blue, green and red bytes start at `from`, as cells; reads their 24
// bytes and no more. x86 keeps a word's low byte first, so a cell's bytes are red, green, blue,
// then 0. Each half of the vector is loaded from where its four pixels lie, so that one byte
// shuffle within each half, which makes the zeros too, gives the cells. Written with the
// processor's own operations: the compiler's generic shuffle spends two more instructions on each
// vector here.
[[gnu::target("avx2"), gnu::always_inline]] inline Cells8 EightPixelsAt(const std::uint8_t* from) {
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
  const __m256i bytes = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 8)), 1);
  // Byte k of each half takes the byte of its half that the order names; -128 gives a zero. The
  // first half's pixels start at its byte 0, the second's at its byte 4.
  const __m256i order =
      _mm256_setr_epi8(2, 1, 0, -128, 5, 4, 3, -128, 8, 7, 6, -128, 11, 10, 9, -128, 6, 5, 4, -128,
                       9, 8, 7, -128, 12, 11, 10, -128, 15, 14, 13, -128);
  return reinterpret_cast<Cells8>(_mm256_shuffle_epi8(bytes, order));
}

// The block of eight columns from x and eight rows from y: eight rows' runs in, transposed, eight
// columns' runs out.
[[gnu::target("avx2"), gnu::always_inline]] inline void DecodeBlock(
    std::span<const std::uint8_t> bytes, std::size_t rowSize, int height, int x, int y,
    TColor* cells, std::size_t stride) {
  Cells8 c[8];
  // Row y of the picture is stored height - 1 - y rows into the data.
  const std::uint8_t* from = bytes.data() + kBmpHeadersSize +
                             static_cast<std::size_t>(height - 1 - y) * rowSize +
                             static_cast<std::size_t>(x) * 3;
#pragma GCC unroll 8
  for (int k = 0; k < 8; ++k, from -= rowSize) c[k] = EightPixelsAt(from);
  Transpose(c);
#pragma GCC unroll 8
  for (int k = 0; k < 8; ++k) {
    std::memcpy(cells + static_cast<std::size_t>(x + k) * stride + static_cast<std::size_t>(y),
                &c[k], sizeof c[k]);
  }
}

// On AVX2, blocks of eight columns of eight rows, the last of each row and each column
// overlapping the one before when the picture does not fill it (their shared cells are decoded
// twice, the same); a picture narrower or lower than a block as the baseline decodes it.
[[gnu::target("avx2")]] void DecodePixels(std::span<const std::uint8_t> bytes, int width,
                                          int height, TColor* cells, std::size_t stride) {
  if (width < 8 || height < 8) {
    DecodeInRuns(bytes, width, height, cells, stride);
    return;
  }
  const std::size_t rowSize = BmpRowSize(width);
  for (int x = 0;; x += 8) {
    const int left = std::min(x, width - 8);
    int y = 0;
    for (; y + 8 <= height; y += 8) DecodeBlock(bytes, rowSize, height, left, y, cells, stride);
    if (y < height) DecodeBlock(bytes, rowSize, height, left, height - 8, cells, stride);
    if (left == width - 8) break;
  }
}

[[gnu::target("default")]]
#endif
void DecodePixels(std::span<const std::uint8_t> bytes, int width, int height, TColor* cells,
                  std::size_t stride) {
  DecodeInRuns(bytes, width, height, cells, stride);
}

#ifdef EDGEMAPS_CELL_BLOCKS_AVX2
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Load32(const std::uint8_t* from) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
}

// The bits in which the 96 bytes from `from` differ from `pattern`'s.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Differences(
    const std::uint8_t* from, const __m256i (&pattern)[3]) {
  return (Load32(from) ^ pattern[0]) | (Load32(from + 32) ^ pattern[1]) |
         (Load32(from + 64) ^ pattern[2]);
}

// On AVX2, against the first pixel's bytes laid out in three vectors (96 bytes, 32 pixels): two
// instructions for each 32 bytes, where comparing the run with itself shifted by a pixel takes
// about four.
[[gnu::target("avx2")]] bool RepeatsItsFirstPixel(const std::uint8_t* run, std::size_t count) {
  constexpr std::size_t kPattern = 96;
  alignas(32) std::uint8_t bytes[kPattern];
  // The first pixel, then what is there so far copied after it, until the pattern is full.
  std::memcpy(bytes, run, 3);
  for (std::size_t filled = 3; filled < kPattern; filled *= 2) {
    std::memcpy(bytes + filled, bytes, std::min(filled, kPattern - filled));
  }
  const __m256i pattern[3] = {Load32(bytes), Load32(bytes + 32), Load32(bytes + 64)};
  __m256i differs = _mm256_setzero_si256();
  std::size_t at = 0;
  // Four patterns' length a step: the loop's count and branch are paid once for 384 bytes.
  for (; at + 4 * kPattern <= count; at += 4 * kPattern) {
    differs |= (Differences(run + at, pattern) | Differences(run + at + kPattern, pattern)) |
               (Differences(run + at + 2 * kPattern, pattern) |
                Differences(run + at + 3 * kPattern, pattern));
  }
  for (; at + kPattern <= count; at += kPattern) differs |= Differences(run + at, pattern);
  return _mm256_testz_si256(differs, differs) && std::memcmp(run + at, bytes, count - at) == 0;
}

[[gnu::target("default")]]
#endif
// Whether the `count` bytes from `run`, whole pixels, all repeat its first pixel's three: a run
// of pixels does exactly when they are all the same.
bool RepeatsItsFirstPixel(const std::uint8_t* run, std::size_t count) {
  return std::memcmp(run, run + 3, count - 3) == 0;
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
  DecodePixels(bytes, width, height, bitmap->Column(0),
               static_cast<std::size_t>(bitmap->ColumnStride()));
  return bitmap;
}

std::optional<OneColour> OneColourOfBmp(std::span<const std::uint8_t> bytes) {
  const auto [width, height] = CheckedSides(bytes);
  const std::size_t rowSize = BmpRowSize(width);
  const std::size_t pixelBytes = static_cast<std::size_t>(width) * 3;
  const std::uint8_t* first = bytes.data() + kBmpHeadersSize;
  // The first row first: most pictures of more than one colour differ there. Rows with no padding
  // are then one run of pixels; otherwise every other row must equal the first, the padding after
  // its pixels being no pixel.
  if (!RepeatsItsFirstPixel(first, pixelBytes)) return std::nullopt;
  if (rowSize == pixelBytes) {
    if (!RepeatsItsFirstPixel(first, pixelBytes * static_cast<std::size_t>(height))) {
      return std::nullopt;
    }
    return OneColour{PixelAt<false>(first), width, height};
  }
  for (int y = 1; y < height; ++y) {
    if (std::memcmp(first + static_cast<std::size_t>(y) * rowSize, first, pixelBytes) != 0) {
      return std::nullopt;
    }
  }
  return OneColour{PixelAt<false>(first), width, height};
}

}  // namespace graphics
