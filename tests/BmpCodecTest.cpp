#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/ByteIo.h"
#include "platform/graphics/GraphicError.h"
#include "support/Pictures.h"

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

// Widths 8 and 16 fill their rows exactly: the decoder must not read past the last pixel. Blocks
// of eight rows and columns are decoded together where the row holds eight bytes more than the
// block's 24: 8 x 8 has no such block; 16 x 9 has one with a row below it; 11 x 8 one with
// columns after it; 24 x 17 two and a third that its row is too short for; 33 x 16 three and a
// column after them.
TEST(BmpCodec, EncodeThenDecodeIsExactAtWidthsThatNeedPadding) {
  for (const auto& [w, h] : {std::pair{1, 1},
                             {2, 3},
                             {3, 2},
                             {4, 1},
                             {5, 7},
                             {8, 3},
                             {16, 2},
                             {17, 5},
                             {8, 8},
                             {16, 9},
                             {11, 8},
                             {24, 17},
                             {33, 16},
                             {500, 334}}) {
    const auto original = RandomBitmap(w, h, static_cast<unsigned>(w * 1000 + h));
    const std::vector<std::uint8_t> bytes = graphics::EncodeBmp(*original);
    ASSERT_EQ(bytes.size(), 54u + graphics::BmpRowSize(w) * static_cast<unsigned>(h));
    const auto decoded = graphics::DecodeBmp(bytes);
    ExpectSamePixels(*original, *decoded);
    EXPECT_EQ(graphics::EncodeBmp(*decoded), bytes) << w << " x " << h;
  }
}

TEST(BmpCodec, StoresRowsBottomUpInBlueGreenRedWithZeroPadding) {
  TBitmap bitmap(2, 2);
  bitmap.Canvas().Pixels(0, 0) = RGB(1, 2, 3);
  bitmap.Canvas().Pixels(1, 0) = RGB(4, 5, 6);
  bitmap.Canvas().Pixels(0, 1) = RGB(7, 8, 9);
  bitmap.Canvas().Pixels(1, 1) = RGB(10, 11, 12);
  const std::vector<std::uint8_t> bytes = graphics::EncodeBmp(bitmap);
  const std::vector<std::uint8_t> pixels(bytes.begin() + 54, bytes.end());
  // Row 1 first; each row of 6 bytes padded to 8.
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{9, 8, 7, 12, 11, 10, 0, 0, 3, 2, 1, 6, 5, 4, 0, 0}));
}

// Stored bytes that name their own pixel and channel, decoded: blue x, green 64 + y, red
// 128 + x. Width 17 takes its first two blocks of columns as words (a byte of the row follows
// each), 16 its second one byte by byte, and both end in columns of their own.
TEST(BmpCodec, DecodesEachPixelFromItsBlueGreenRedBytesOnAProcessorOfEitherByteOrder) {
  for (const int width : {1, 3, 8, 9, 16, 17, 25}) {
    const int height = 2;
    std::vector<std::uint8_t> bytes = graphics::EncodeBmp(TBitmap(width, height));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::size_t at =
            54 + static_cast<std::size_t>(height - 1 - y) * graphics::BmpRowSize(width) +
            static_cast<std::size_t>(x) * 3;
        bytes[at] = static_cast<std::uint8_t>(x);
        bytes[at + 1] = static_cast<std::uint8_t>(64 + y);
        bytes[at + 2] = static_cast<std::uint8_t>(128 + x);
      }
    }
    TPicture decoded;
    decoded.SetBitmap(graphics::DecodeBmp(bytes));
    std::vector<TColor> expected;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) expected.push_back(RGB(128 + x, 64 + y, x));
    }
    EXPECT_TRUE(testsupport::Holds(decoded, expected)) << "width " << width;
  }
}

// A valid 3 x 2 image (rows of 9 bytes padded to 12), then one change each.
std::vector<std::uint8_t> Valid() {
  return graphics::EncodeBmp(*RandomBitmap(3, 2, 7));
}

void Put(std::vector<std::uint8_t>& bytes, std::size_t at, int width, std::uint32_t value) {
  for (int k = 0; k < width; ++k) {
    bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(value >> (8 * k));
  }
}

::testing::AssertionResult RefusedWith(const std::vector<std::uint8_t>& bytes,
                                       const std::string& message) {
  try {
    graphics::DecodeBmp(bytes);
    return ::testing::AssertionFailure() << "accepted";
  } catch (const GraphicError& e) {
    if (std::string(e.what()).find(message) != std::string::npos) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "refused with: " << e.what();
  }
}

// One header field of the valid image changed.
struct FieldChange {
  const char* name;
  std::size_t offset;
  int width;
  std::uint32_t value;
  const char* message;
};

const FieldChange kFieldChanges[] = {
    {"magic", 0, 2, 0x4E42, "bfType is 20034"},
    {"file size", 2, 4, 1000, "bfSize is 1000, expected 78"},
    {"reserved 1", 6, 2, 1, "bfReserved1 is 1"},
    {"reserved 2", 8, 2, 9, "bfReserved2 is 9"},
    {"pixel offset", 10, 4, 55, "bfOffBits is 55, expected 54"},
    {"older header", 14, 4, 12, "biSize is 12, expected 40"},
    {"zero width", 18, 4, 0, "biWidth is 0"},
    {"negative width", 18, 4, 0xFFFFFFFD, "biWidth is -3"},
    {"wide", 18, 4, 16385, "biWidth is 16385"},
    {"top-down", 22, 4, 0xFFFFFFFE, "biHeight is -2"},
    {"planes", 26, 2, 2, "biPlanes is 2"},
    {"8 bits", 28, 2, 8, "biBitCount is 8, expected 24"},
    {"32 bits", 28, 2, 32, "biBitCount is 32"},
    {"compressed", 30, 4, 1, "biCompression is 1"},
    {"image size", 34, 4, 0, "biSizeImage is 0, expected 24"},
    {"colour table", 46, 4, 2, "biClrUsed is 2"},
    {"important colours", 50, 4, 1, "biClrImportant is 1"},
};

TEST(BmpCodec, RefusesEveryOtherHeaderNamingTheField) {
  for (const FieldChange& c : kFieldChanges) {
    std::vector<std::uint8_t> bytes = Valid();
    Put(bytes, c.offset, c.width, c.value);
    EXPECT_TRUE(RefusedWith(bytes, c.message)) << c.name;
  }
}

TEST(BmpCodec, RefusesDataOfAnotherLength) {
  const std::pair<std::size_t, const char*> lengths[] = {
      {0, "truncated: 0 bytes"},
      {53, "truncated: 53 bytes"},
      {77, "holds 77 bytes, but bfSize is 78 (truncated)"},
      {79, "holds 79 bytes, but bfSize is 78"}};
  for (const auto& [length, message] : lengths) {
    std::vector<std::uint8_t> bytes = Valid();
    bytes.resize(length);
    EXPECT_TRUE(RefusedWith(bytes, message)) << length << " bytes";
  }
}

TEST(BmpCodec, ChecksTheSizesAgainstTheDataBeforeAllocating) {
  // Headers that agree with each other on 16384 x 16384 pixels, over 78 bytes of data.
  std::vector<std::uint8_t> bytes = Valid();
  Put(bytes, 18, 4, 16384);
  Put(bytes, 22, 4, 16384);
  Put(bytes, 34, 4, 16384u * 49152u);
  Put(bytes, 2, 4, 54 + 16384u * 49152u);
  EXPECT_TRUE(RefusedWith(bytes, "holds 78 bytes, but bfSize is 805306422 (truncated)"));
}

TEST(BmpCodec, AcceptsAnyResolution) {
  auto bytes = Valid();
  Put(bytes, 38, 4, 0);
  Put(bytes, 42, 4, 0xFFFFFFFF);
  EXPECT_EQ(graphics::DecodeBmp(bytes)->Width(), 3);
}

}  // namespace
