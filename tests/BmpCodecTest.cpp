#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/ByteIo.h"
#include "platform/graphics/GraphicError.h"

namespace {

std::unique_ptr<TBitmap> RandomBitmap(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  auto bitmap = std::make_unique<TBitmap>(width, height);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) bitmap->Canvas().Pixels(x, y) = random() & 0xFFFFFFu;
  }
  return bitmap;
}

void ExpectSamePixels(const TBitmap& a, const TBitmap& b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  for (int x = 0; x < a.Width(); ++x) {
    for (int y = 0; y < a.Height(); ++y) {
      ASSERT_EQ(a.Canvas().Pixels(x, y), b.Canvas().Pixels(x, y)) << "at " << x << ", " << y;
    }
  }
}

TEST(BmpCodec, EncodeThenDecodeIsExactAtWidthsThatNeedPadding) {
  for (const auto& [w, h] : {std::pair{1, 1}, {2, 3}, {3, 2}, {4, 1}, {5, 7}, {500, 334}}) {
    const auto original = RandomBitmap(w, h, static_cast<unsigned>(w * 1000 + h));
    const std::vector<std::uint8_t> bytes = bmp::Encode(*original);
    ASSERT_EQ(bytes.size(), 54u + bmp::RowSize(w) * static_cast<unsigned>(h));
    const auto decoded = bmp::Decode(bytes);
    ExpectSamePixels(*original, *decoded);
    EXPECT_EQ(bmp::Encode(*decoded), bytes) << w << " x " << h;
  }
}

TEST(BmpCodec, StoresRowsBottomUpInBlueGreenRedWithZeroPadding) {
  TBitmap bitmap(2, 2);
  bitmap.Canvas().Pixels(0, 0) = RGB(1, 2, 3);
  bitmap.Canvas().Pixels(1, 0) = RGB(4, 5, 6);
  bitmap.Canvas().Pixels(0, 1) = RGB(7, 8, 9);
  bitmap.Canvas().Pixels(1, 1) = RGB(10, 11, 12);
  const std::vector<std::uint8_t> bytes = bmp::Encode(bitmap);
  const std::vector<std::uint8_t> pixels(bytes.begin() + 54, bytes.end());
  // Row 1 first; each row of 6 bytes padded to 8.
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{9, 8, 7, 12, 11, 10, 0, 0, 3, 2, 1, 6, 5, 4, 0, 0}));
}

// A valid 3 x 2 image (rows of 9 bytes padded to 12), then one change each.
std::vector<std::uint8_t> Valid() {
  return bmp::Encode(*RandomBitmap(3, 2, 7));
}

void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int k = 0; k < 4; ++k)
    b[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
}

struct BrokenCase {
  const char* name;
  std::vector<std::uint8_t> (*make)();
  const char* message;
};

const BrokenCase kBroken[] = {
    {"empty", [] { return std::vector<std::uint8_t>{}; }, "truncated: 0 bytes"},
    {"headers cut",
     [] {
       auto b = Valid();
       b.resize(53);
       return b;
     },
     "truncated: 53 bytes"},
    {"magic",
     [] {
       auto b = Valid();
       b[1] = 'N';
       return b;
     },
     "bfType is 20034"},
    {"file size",
     [] {
       auto b = Valid();
       Put32(b, 2, 1000);
       return b;
     },
     "bfSize is 1000, expected 78"},
    {"reserved 1",
     [] {
       auto b = Valid();
       Put16(b, 6, 1);
       return b;
     },
     "bfReserved1 is 1"},
    {"reserved 2",
     [] {
       auto b = Valid();
       Put16(b, 8, 9);
       return b;
     },
     "bfReserved2 is 9"},
    {"pixel offset",
     [] {
       auto b = Valid();
       Put32(b, 10, 55);
       return b;
     },
     "bfOffBits is 55, expected 54"},
    {"older header",
     [] {
       auto b = Valid();
       Put32(b, 14, 12);
       return b;
     },
     "biSize is 12, expected 40"},
    {"zero width",
     [] {
       auto b = Valid();
       Put32(b, 18, 0);
       return b;
     },
     "biWidth is 0"},
    {"negative width",
     [] {
       auto b = Valid();
       Put32(b, 18, 0xFFFFFFFD);
       return b;
     },
     "biWidth is -3"},
    {"wide",
     [] {
       auto b = Valid();
       Put32(b, 18, 16385);
       return b;
     },
     "biWidth is 16385"},
    {"top-down",
     [] {
       auto b = Valid();
       Put32(b, 22, 0xFFFFFFFE);
       return b;
     },
     "biHeight is -2"},
    {"planes",
     [] {
       auto b = Valid();
       Put16(b, 26, 2);
       return b;
     },
     "biPlanes is 2"},
    {"8 bits",
     [] {
       auto b = Valid();
       Put16(b, 28, 8);
       return b;
     },
     "biBitCount is 8, expected 24"},
    {"32 bits",
     [] {
       auto b = Valid();
       Put16(b, 28, 32);
       return b;
     },
     "biBitCount is 32"},
    {"compressed",
     [] {
       auto b = Valid();
       Put32(b, 30, 1);
       return b;
     },
     "biCompression is 1"},
    {"image size",
     [] {
       auto b = Valid();
       Put32(b, 34, 0);
       return b;
     },
     "biSizeImage is 0, expected 24"},
    {"colour table",
     [] {
       auto b = Valid();
       Put32(b, 46, 2);
       return b;
     },
     "biClrUsed is 2"},
    {"important colours",
     [] {
       auto b = Valid();
       Put32(b, 50, 1);
       return b;
     },
     "biClrImportant is 1"},
    {"pixels cut",
     [] {
       auto b = Valid();
       b.pop_back();
       return b;
     },
     "holds 77 bytes, but bfSize is 78 (truncated)"},
    {"bytes after",
     [] {
       auto b = Valid();
       b.push_back(0);
       return b;
     },
     "holds 79 bytes, but bfSize is 78"},
    {"huge but short",
     [] {
       auto b = Valid();
       Put32(b, 18, 16384);
       Put32(b, 22, 16384);
       Put32(b, 34, 16384u * 49152u);
       Put32(b, 2, 54 + 16384u * 49152u);
       return b;
     },
     "holds 78 bytes, but bfSize is 805306422 (truncated)"},
};

TEST(BmpCodec, RefusesEverythingButItsFormNamingTheField) {
  for (const BrokenCase& c : kBroken) {
    try {
      bmp::Decode(c.make());
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const GraphicError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}

TEST(BmpCodec, AcceptsAnyResolution) {
  auto bytes = Valid();
  Put32(bytes, 38, 0);
  Put32(bytes, 42, 0xFFFFFFFF);
  EXPECT_EQ(bmp::Decode(bytes)->Width(), 3);
}

}  // namespace
