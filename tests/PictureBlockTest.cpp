/*
 * Checks the stored form of a picture, a class name with its length, a four-byte image length and
 * a BMP image, by its exact bytes and by what loading and writing make of it. The built-in blocks
 * come first, compared with a table of header values and with the pictures they should decode to.
 * The later tests put together 3 by 2 blocks, whole or broken in one place, and look at the
 * picture after the load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "edge/GradientPasses.h"
#include "edge/PixelAccess.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/ByteIo.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/PictureBlock.h"
#include "support/BuiltInBlocks.h"
#include "support/Oracle.h"
#include "support/Pictures.h"

namespace {

using testsupport::BuiltInBlock;

struct BuiltIn {
  const char* name;
  bool fill;
  TColor colour;  // for a fill
};

const BuiltIn kBuiltIns[] = {
    {"photograph", false, 0},
    {"fill_navy", true, RGB(0, 64, 128)},
    {"fill_brown", true, RGB(128, 64, 0)},
    {"fill_cream", true, RGB(255, 255, 128)},
};

// Every header field of the stored form, in file order: offset, width in bytes, value.
struct Field {
  const char* name;
  std::size_t offset, width;
  std::uint32_t value;
};
// A row of 500 pixels takes 1500 bytes, a multiple of four, so it has no padding. The 334 rows
// make biSizeImage 501000, and the 54 header bytes bring bfSize to 501054.
const Field kHeader[] = {
    {"bfType", 0, 2, 0x4D42},         {"bfSize", 2, 4, 501054},
    {"bfReserved1", 6, 2, 0},         {"bfReserved2", 8, 2, 0},
    {"bfOffBits", 10, 4, 54},         {"biSize", 14, 4, 40},
    {"biWidth", 18, 4, 500},          {"biHeight", 22, 4, 334},
    {"biPlanes", 26, 2, 1},           {"biBitCount", 28, 2, 24},
    {"biCompression", 30, 4, 0},      {"biSizeImage", 34, 4, 501000},
    {"biXPelsPerMeter", 38, 4, 2835}, {"biYPelsPerMeter", 42, 4, 2835},
    {"biClrUsed", 46, 4, 0},          {"biClrImportant", 50, 4, 0},
};

TEST(BuiltInPictures, BlocksAreByteForByteTheStoredForm) {
  for (const BuiltIn& picture : kBuiltIns) {
    SCOPED_TRACE(picture.name);
    const std::vector<std::uint8_t> block = BuiltInBlock(picture.name);
    // One length byte, seven characters, four length bytes and the 501054 bytes of the image. The
    // reads below use fixed offsets, so a block of another size has to end the test here.
    ASSERT_EQ(block.size(), 501066u);
    EXPECT_EQ(block[0], 7);
    EXPECT_EQ(std::string(block.begin() + 1, block.begin() + 8), "TBitmap");
    EXPECT_EQ(graphics::ReadU32(block, 8), 501054u);
    const std::span<const std::uint8_t> image = std::span(block).subspan(12);
    std::size_t next = 0;
    for (const Field& f : kHeader) {
      // Checks the table along with the block: a gap or an overlap between two entries fails here,
      // and the final 54 shows that they cover the headers to their end.
      EXPECT_EQ(f.offset, next) << f.name << " is not where the previous field ends";
      const std::uint32_t found =
          f.width == 2 ? graphics::ReadU16(image, f.offset) : graphics::ReadU32(image, f.offset);
      EXPECT_EQ(found, f.value) << f.name;
      next = f.offset + f.width;
    }
    EXPECT_EQ(next, 54u);
  }
}

TEST(BuiltInPictures, FillsAreUniformWithTheirStoredBytes) {
  for (const BuiltIn& picture : kBuiltIns) {
    if (!picture.fill) continue;
    SCOPED_TRACE(picture.name);
    const std::vector<std::uint8_t> block = BuiltInBlock(picture.name);
    // Pixels begin at byte 66, after 12 bytes of block prefix and 54 of headers. Steps of three
    // stay on pixel starts through the whole image because its rows have no padding. BMP stores
    // blue, then green, then red.
    for (std::size_t at = 12 + 54; at < block.size(); at += 3) {
      ASSERT_EQ(block[at], GetBValue(picture.colour)) << "byte " << at;
      ASSERT_EQ(block[at + 1], GetGValue(picture.colour)) << "byte " << at;
      ASSERT_EQ(block[at + 2], GetRValue(picture.colour)) << "byte " << at;
    }
    TPicture decoded;
    graphics::LoadPictureBlock(block, decoded);
    EXPECT_TRUE(testsupport::Holds(decoded, std::vector<TColor>(500 * 334, picture.colour)));
  }
}

TEST(BuiltInPictures, PhotographIsGreyWithAllLevelsAndMatchesItsSource) {
  TPicture decoded;
  graphics::LoadPictureBlock(BuiltInBlock("photograph"), decoded);
  ASSERT_EQ(decoded.Bitmap().Width(), 500);
  ASSERT_EQ(decoded.Bitmap().Height(), 334);
  const GreyImage& source = testsupport::Photograph();
  std::set<int> levels;
  for (int y = 0; y < 334; ++y) {
    for (int x = 0; x < 500; ++x) {
      const TColor c = edge::ReadPixel(decoded, x, y);
      ASSERT_EQ(GetGValue(c), GetRValue(c)) << "at " << x << ", " << y;
      ASSERT_EQ(GetBValue(c), GetRValue(c)) << "at " << x << ", " << y;
      ASSERT_EQ(edge::Sample(decoded, x, y), source.At(x, y)) << "at " << x << ", " << y;
      levels.insert(GetRValue(c));
    }
  }
  EXPECT_EQ(levels.size(), 256u);
}

TEST(BuiltInPictures, DecodeThenWriteGivesTheSameBlock) {
  for (const BuiltIn& picture : kBuiltIns) {
    const std::vector<std::uint8_t> block = BuiltInBlock(picture.name);
    TPicture decoded;
    graphics::LoadPictureBlock(block, decoded);
    // Equality covers the headers too, so the writer has to give the same sizes and resolution
    // fields as the stored block.
    EXPECT_EQ(graphics::WritePictureBlock(decoded.Bitmap()), block) << picture.name;
  }
}

TEST(BuiltInPictures, PassesOnTheDecodedPhotographAgreeWithTheOracle) {
  TPicture source;
  graphics::LoadPictureBlock(BuiltInBlock("photograph"), source);
  // The target starts as the cream fill and the oracle is given that same colour, so both begin
  // alike.
  TPicture target;
  graphics::LoadPictureBlock(BuiltInBlock("fill_cream"), target);
  edge::CombinedPass(source, target);
  EXPECT_TRUE(testsupport::Holds(
      target,
      oracle::Expected(oracle::Pass::Combined, testsupport::Photograph(), RGB(255, 255, 128))));
}

// Three pixels take 9 bytes, padded to 12 because BMP rows end on a multiple of four. Two rows and
// 54 header bytes give the 78 used as the image length below.
std::vector<std::uint8_t> SmallImage() {
  TBitmap bitmap(3, 2);
  bitmap.Canvas().Pixels(2, 1) = RGB(1, 2, 3);
  return graphics::EncodeBmp(bitmap);
}

// A block from its parts: the class name's length byte and characters, the image's length as
// stored, and the image.
std::vector<std::uint8_t> Block(std::uint8_t nameLength, const std::string& name,
                                std::uint32_t storedLength,
                                const std::vector<std::uint8_t>& image) {
  // Sets the length byte and the name's places to nameLength; the copy then overwrites all but the
  // first. Neither length is worked out from the name or the image, so a case can make them
  // disagree.
  std::vector<std::uint8_t> block(1 + name.size(), nameLength);
  std::copy(name.begin(), name.end(), block.begin() + 1);
  graphics::AppendU32(block, storedLength);
  block.insert(block.end(), image.begin(), image.end());
  return block;
}

TEST(PictureBlock, WritesTheClassNameTheLengthAndTheImage) {
  TBitmap bitmap(3, 2);
  bitmap.Canvas().Pixels(2, 1) = RGB(1, 2, 3);
  EXPECT_EQ(graphics::WritePictureBlock(bitmap), Block(7, "TBitmap", 78, SmallImage()));
}

TEST(PictureBlock, LoadsAValidBlockOfAnySize) {
  TPicture picture;
  graphics::LoadPictureBlock(Block(7, "TBitmap", 78, SmallImage()), picture);
  ASSERT_TRUE(picture.HasBitmap());
  EXPECT_EQ(picture.Bitmap().Width(), 3);
  EXPECT_EQ(picture.Bitmap().Height(), 2);
  EXPECT_EQ(edge::ReadPixel(picture, 2, 1), RGB(1, 2, 3));
}

TEST(PictureBlock, RefusesBrokenBlocksAndLeavesThePictureAsItWas) {
  const std::vector<std::uint8_t> image = SmallImage();
  const std::vector<std::uint8_t> valid = Block(7, "TBitmap", 78, image);
  std::vector<std::uint8_t> longer = image;
  longer.push_back(0);
  std::vector<std::uint8_t> eightBit = image;
  // Byte 28 is the low byte of biBitCount. The image keeps its 78 bytes, so the stored length
  // still agrees and only the image itself gives cause to refuse.
  eightBit[28] = 8;
  // In a valid block the name ends after 8 bytes and the length after 12, so cuts at 5 and 10 fall
  // inside them. The unprintable name is two literals because B is a hex digit and would otherwise
  // join the escape before it.
  const struct {
    const char* name;
    std::vector<std::uint8_t> block;
    const char* message;
  } cases[] = {
      {"empty", {}, "picture block is empty"},
      {"cut in the name", {valid.begin(), valid.begin() + 5}, "truncated: 5 bytes"},
      {"cut in the length", {valid.begin(), valid.begin() + 10}, "truncated: 10 bytes"},
      {"another class", Block(7, "TBitmaq", 78, image), "unknown graphic class 'TBitmaq'"},
      {"shorter name", Block(3, "TBi", 78, image), "unknown graphic class 'TBi'"},
      {"unprintable name",
       Block(7,
             "\x01"
             "Bitmap",
             78, image),
       "unknown graphic class '\\x01Bitmap'"},
      {"length too long", Block(7, "TBitmap", 79, image),
       "says its image is 79 bytes, but 78 follow"},
      {"bytes after", Block(7, "TBitmap", 78, longer), "says its image is 78 bytes, but 79 follow"},
      {"bad image", Block(7, "TBitmap", 78, eightBit), "biBitCount is 8"},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh one-pixel picture of a known colour, so a load that replaced or
    // altered it before throwing shows in its width or in that pixel.
    TPicture picture(std::make_unique<TBitmap>(1, 1));
    edge::WritePixel(picture, 0, 0, RGB(9, 9, 9));
    try {
      graphics::LoadPictureBlock(c.block, picture);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const GraphicError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.name << ": " << e.what();
    }
    EXPECT_EQ(picture.Bitmap().Width(), 1) << c.name;
    EXPECT_EQ(edge::ReadPixel(picture, 0, 0), RGB(9, 9, 9)) << c.name;
  }
}

}  // namespace
