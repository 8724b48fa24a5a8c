#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/ByteIo.h"
#include "platform/graphics/GraphicError.h"
#include "support/Pictures.h"

namespace {

// The fixed seed makes each picture repeatable; the mask keeps the three colour bytes and clears
// the top one.
std::unique_ptr<TBitmap> RandomBitmap(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  auto bitmap = std::make_unique<TBitmap>(width, height);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) bitmap->Canvas().Pixels(x, y) = random() & 0xFFFFFFu;
  }
  return bitmap;
}

// A failed ASSERT leaves this helper only, not the calling test. The size checks come first so
// that no pixel outside b is compared.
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

// Writes the low byte first: 0x4E42 over 2 bytes becomes 0x42, 0x4E. The caller must keep at +
// width within the data.
void Put(std::vector<std::uint8_t>& bytes, std::size_t at, int width, std::uint32_t value) {
  for (int k = 0; k < width; ++k) {
    bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(value >> (8 * k));
  }
}

// Both readers of an image, the decode and the look for one colour, refuse it with `message`.
::testing::AssertionResult RefusedWith(const std::vector<std::uint8_t>& bytes,
                                       const std::string& message) {
  const std::pair<const char*, void (*)(const std::vector<std::uint8_t>&)> readers[] = {
      {"DecodeBmp", [](const std::vector<std::uint8_t>& b) { graphics::DecodeBmp(b); }},
      {"OneColourOfBmp", [](const std::vector<std::uint8_t>& b) { graphics::OneColourOfBmp(b); }},
  };
  for (const auto& [name, read] : readers) {
    try {
      read(bytes);
      return ::testing::AssertionFailure() << name << " accepted";
    } catch (const GraphicError& e) {
      if (std::string(e.what()).find(message) == std::string::npos) {
        return ::testing::AssertionFailure() << name << " refused with: " << e.what();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// One header field of the valid image changed.
struct FieldChange {
  const char* name;
  std::size_t offset;
  int width;
  std::uint32_t value;
  const char* message;
};

// Values are raw bits, so 0xFFFFFFFD stands for -3. Changing the width also makes the sizes
// disagree, yet the message must name biWidth, so the decoder has to test it before them.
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
  // Under 54 bytes there is no whole header, so the message gives only the length; 77 and 79 lie
  // either side of the valid 78.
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
  // 16384 pixels take 49152 bytes, already a multiple of 4, and 16384 such rows make 805306368;
  // with the header that is 805306422, which still fits 32 bits.
  Put(bytes, 18, 4, 16384);
  Put(bytes, 22, 4, 16384);
  Put(bytes, 34, 4, 16384u * 49152u);
  Put(bytes, 2, 4, 54 + 16384u * 49152u);
  EXPECT_TRUE(RefusedWith(bytes, "holds 78 bytes, but bfSize is 805306422 (truncated)"));
}

// One colour is found exactly when every pixel has it: a pixel that differs in any of its three
// bytes, anywhere, is found, at widths with and without padding (whose bytes are no pixel).
TEST(BmpCodec, FindsOneColourExactlyWhenEveryPixelHasIt) {
  const TColor colour = RGB(12, 34, 56);
  // Runs of pixels long enough for the AVX2 version's steps of 384 and 96 bytes and what follows
  // them: rows without padding (64, 132), and a padded first row of 393 bytes (131).
  const std::pair<int, int> sizes[] = {{1, 1},  {1, 5},  {5, 1},   {3, 2},  {8, 8},
                                       {17, 9}, {64, 9}, {132, 3}, {131, 2}};
  for (const auto& [width, height] : sizes) {
    // The pixel at (x, y) gets `other` (nothing changes when x is -1).
    const struct {
      const char* name;
      int x, y;
      TColor other;
    } cases[] = {
        {"none differs", -1, 0, 0},
        {"first pixel", 0, 0, RGB(13, 34, 56)},
        {"end of the top row", width - 1, 0, RGB(12, 35, 56)},
        {"end of the bottom row", width - 1, height - 1, RGB(12, 34, 57)},
        {"middle", width / 2, height / 2, RGB(0, 34, 56)},
        {"start of the bottom row", 0, height - 1, RGB(12, 34, 0)},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", " + c.name);
      TBitmap bitmap(width, height);
      for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) bitmap.Canvas().Pixels(x, y) = colour;
      }
      if (c.x >= 0) bitmap.Canvas().Pixels(c.x, c.y) = c.other;
      std::vector<std::uint8_t> bytes = graphics::EncodeBmp(bitmap);
      // Padding that is not zero is still no pixel.
      if (width % 4 != 0) bytes.back() = 0xEE;
      const std::optional<graphics::OneColour> one = graphics::OneColourOfBmp(bytes);
      const bool differs = c.x >= 0 && (width > 1 || height > 1);
      ASSERT_EQ(one.has_value(), !differs);
      if (one) {
        EXPECT_EQ(one->color, c.x >= 0 ? c.other : colour);
        EXPECT_EQ(one->width, width);
        EXPECT_EQ(one->height, height);
      }
    }
  }
}

TEST(BmpCodec, AcceptsAnyResolution) {
  auto bytes = Valid();
  Put(bytes, 38, 4, 0);
  Put(bytes, 42, 4, 0xFFFFFFFF);
  EXPECT_EQ(graphics::DecodeBmp(bytes)->Width(), 3);
}

}  // namespace
