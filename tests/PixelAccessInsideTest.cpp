/*
 * Asks ReadsInside and WritesInside for areas of small pictures and sets the pixels they give and
 * store against ReadPixel and WritePixel. The fixture fills its picture first and attaches the
 * listener afterwards, so its tests count notices from zero. The margin test makes its own
 * pictures, in four ways, and looks only at the rows below them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "edge/PixelAccess.h"
#include "platform/graphics/HeldPicture.h"
#include "platform/graphics/PictureBlock.h"
#include "support/Pictures.h"

// The reads and writes of an area checked once to lie inside: which areas the canvas grants, and
// that within them a read gives and a write does what the tested ones give and do.
namespace {

constexpr int kWidth = 23;
constexpr int kHeight = 11;

// Each pixel's colour encodes its own coordinates, so a read from the wrong cell shows where.
TColor CodeOf(int x, int y) {
  // Red is the column, which is what Sample is expected to give below. Pixel (4, 3), for example,
  // is RGB(4, 3, 90).
  return RGB(x, y, 0x5A);
}

class PixelAccessInside : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int x = 0; x < kWidth; ++x) {
      for (int y = 0; y < kHeight; ++y) edge::WritePixel(picture, x, y, CodeOf(x, y));
    }
    // Attached last, or the 253 writes above would be in the counts the tests compare.
    picture.SetListener(&listener);
  }

  TPicture picture{std::make_unique<TBitmap>(kWidth, kHeight)};
  ChangeListener listener;
};

struct AreaCase {
  PixelRect area;
  bool reads;
  bool writes;
};

constexpr int kMargin = TCanvas::kMarginRows;

// Reads may reach the margin below the picture; writes never leave it.
const AreaCase kAreas[] = {
    {{0, 0, kWidth, kHeight}, true, true},
    {{0, 0, 1, 1}, true, true},
    {{kWidth - 1, kHeight - 1, 1, 1}, true, true},
    {{3, 2, 5, 4}, true, true},
    {{0, 0, 0, 0}, true, true},
    {{kWidth, kHeight, 0, 0}, true, true},
    {{0, 0, kWidth, kHeight + 1}, true, false},
    {{0, 0, kWidth, kHeight + kMargin}, true, false},
    {{4, kHeight, 3, kMargin}, true, false},
    {{0, 0, kWidth, kHeight + kMargin + 1}, false, false},
    {{0, kHeight + kMargin, 1, 1}, false, false},
    {{0, 0, kWidth + 1, kHeight}, false, false},
    {{1, 0, kWidth, 1}, false, false},
    {{0, 1, 1, kHeight}, true, false},
    {{-1, 0, 2, 2}, false, false},
    {{0, -1, 2, 2}, false, false},
    {{kWidth, 0, 1, 1}, false, false},
    {{0, kHeight, 1, 1}, true, false},
    {{kWidth + 1, 0, 0, 0}, false, false},
    {{2, 2, -1, 3}, false, false},
    {{2, 2, 3, -1}, false, false},
    {{INT_MAX, 0, 1, 1}, false, false},
    {{0, INT_MAX, 1, 1}, false, false},
    {{0, 0, INT_MAX, 1}, false, false},
    {{0, 0, 1, INT_MAX}, false, false},
    {{5, 5, INT_MAX, INT_MAX}, false, false},
    {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, false, false},
};

// An empty area is granted at the far corner, (23, 11), but refused one column further right. The
// area {0, 1, 1, kHeight} ends one row below the picture, so it can be read but not written. A
// plain sum such as 5 + INT_MAX overflows an int, and those areas still have to be refused.
TEST_F(PixelAccessInside, GrantedOnlyForAreasWhollyInside) {
  for (const AreaCase& c : kAreas) {
    const PixelRect& a = c.area;
    EXPECT_EQ(edge::ReadsInside(picture, a).has_value(), c.reads)
        << a.left << ", " << a.top << ", " << a.width << " x " << a.height;
    EXPECT_EQ(edge::WritesInside(picture, a).has_value(), c.writes)
        << a.left << ", " << a.top << ", " << a.width << " x " << a.height;
  }
  EXPECT_EQ(listener.ChangedCount(), 0u) << "asking for an area is no write";
}

TEST_F(PixelAccessInside, ReadsGiveWhatTheTestedReadGives) {
  const auto reads = edge::ReadsInside(picture, {0, 0, kWidth, kHeight + kMargin});
  ASSERT_TRUE(reads.has_value());
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight + kMargin; ++y) {
      ASSERT_EQ(reads->Pixels(x, y), edge::ReadPixel(picture, x, y)) << x << ", " << y;
      // Inside the picture the sample is the red part of CodeOf, the column; in the margin, where
      // the colour is invalid, it is white, 255.
      ASSERT_EQ(edge::Sample(*reads, x, y), y < kHeight ? x : 255) << x << ", " << y;
    }
  }
  EXPECT_EQ(listener.ChangedCount(), 0u);
}

// The margin answers CLR_INVALID however the cells were made and whatever was written around
// them: a write below the picture, or far below it, is dropped there as anywhere outside.
TEST(PixelAccessInsideMargin, HoldsTheInvalidColourHoweverThePictureWasMade) {
  constexpr int kW = 9, kH = 10;
  const auto filled = testsupport::FilledPicture(kW, kH, RGB(12, 34, 56));
  // HeldPicture keeps a one-colour block as its colour until Picture() is called. The one
  // differing pixel in mixed rules that out for the other block, so the two reach their cells by
  // different ways.
  const std::vector<std::uint8_t> fill = graphics::WritePictureBlock(filled->Bitmap());
  auto mixed = testsupport::FilledPicture(kW, kH, RGB(12, 34, 56));
  edge::WritePixel(*mixed, 4, 9, RGB(1, 2, 3));
  const std::vector<std::uint8_t> decoded = graphics::WritePictureBlock(mixed->Bitmap());
  const struct {
    const char* how;
    std::function<void(graphics::HeldPicture&)> make;
  } kMade[] = {
      {"a new bitmap",
       [&](graphics::HeldPicture& p) { p.Picture().SetBitmap(std::make_unique<TBitmap>(kW, kH)); }},
      {"decoded", [&](graphics::HeldPicture& p) { p.Load(decoded); }},
      {"filled from a held colour", [&](graphics::HeldPicture& p) { p.Load(fill); }},
      {"written below and far below",
       [&](graphics::HeldPicture& p) {
         p.Load(decoded);
         for (int x = -1; x <= kW; ++x) {
           // Row kH - 1 is the last one inside, so its writes at columns 0 to 8 land directly
           // above the margin. The other rows, and columns -1 and 9, lie outside; a write from
           // there that reached the margin would show as RGB(7, 8, 9).
           for (int y : {kH - 1, kH, kH + 1, kH + 2, kH + kMargin, 100, 20000, -1}) {
             edge::WritePixel(p.Picture(), x, y, RGB(7, 8, 9));
           }
         }
       }},
  };
  for (const auto& made : kMade) {
    graphics::HeldPicture picture;
    made.make(picture);
    // For the held fill, this call to Picture() is what makes the cells.
    const auto reads = edge::ReadsInside(picture.Picture(), {0, 0, kW, kH + kMargin});
    ASSERT_TRUE(reads.has_value()) << made.how;
    for (int x = 0; x < kW; ++x) {
      for (int y = kH; y < kH + kMargin; ++y) {
        EXPECT_EQ(reads->Pixels(x, y), CLR_INVALID) << made.how << ": " << x << ", " << y;
      }
    }
  }
}

TEST_F(PixelAccessInside, WritesStoreTheirPixelAloneAndNotifyEach) {
  // Columns 4 and 5, rows 3 to 7: ten pixels, which the loops below write one by one.
  auto writes = edge::WritesInside(picture, {4, 3, 2, 5});
  ASSERT_TRUE(writes.has_value());
  const TColor written = RGB(200, 100, 50);
  int count = 0;
  for (int x = 4; x < 6; ++x) {
    for (int y = 3; y < 8; ++y) {
      edge::WritePixel(*writes, x, y, written);
      ++count;
      // Compared after each write, so notices saved up and sent together at the end would fail.
      // After the third write both counts must be 3.
      EXPECT_EQ(listener.ChangingCount(), static_cast<std::uint64_t>(count));
      EXPECT_EQ(listener.ChangedCount(), static_cast<std::uint64_t>(count));
    }
  }
  EXPECT_TRUE(listener.Dirty());
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) {
      const bool inArea = x >= 4 && x < 6 && y >= 3 && y < 8;
      ASSERT_EQ(edge::ReadPixel(picture, x, y), inArea ? written : CodeOf(x, y)) << x << ", " << y;
    }
  }
}

// A system colour is resolved as a tested write resolves it, never stored as it came.
TEST_F(PixelAccessInside, WritesResolveSystemColoursAsTheTestedWriteDoes) {
  auto writes = edge::WritesInside(picture, {0, 0, 2, 1});
  ASSERT_TRUE(writes.has_value());
  edge::WritePixel(*writes, 0, 0, clBtnFace);
  edge::WritePixel(picture, 1, 0, clBtnFace);
  EXPECT_EQ(edge::ReadPixel(picture, 0, 0), edge::ReadPixel(picture, 1, 0));
  // Equal pixels alone could also come from two writes that both stored the colour unresolved. A
  // plain RGB value has a zero top byte, which an unresolved system colour does not.
  EXPECT_EQ(edge::ReadPixel(picture, 0, 0) >> 24, 0u);
}

}  // namespace
