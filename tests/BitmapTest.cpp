/*
 * Pins the bitmap's size limits and starting colour, and how a picture reports changes to its
 * listener. The picture test is one running sequence: each count includes the notices before it,
 * so its steps cannot be reordered.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "edge/PixelAccess.h"
#include "platform/graphics/TPicture.h"

namespace {

TEST(Bitmap, RefusesSidesOutOfRangeNamingTheSize) {
  struct Case {
    int width, height;
    const char* named;
  };
  // Each side may run from 1 to 16384, and every pair here breaks that on at least one side. The
  // last pair's product is 2^60, which would overflow a 32-bit area.
  const Case cases[] = {{0, 5, "0 x 5"},
                        {5, 0, "5 x 0"},
                        {-1, 3, "-1 x 3"},
                        {3, -400, "3 x -400"},
                        {16385, 1, "16385 x 1"},
                        {1, 16385, "1 x 16385"},
                        {1 << 30, 1 << 30, "1073741824 x 1073741824"}};
  for (const Case& c : cases) {
    try {
      TBitmap bitmap(c.width, c.height);
      ADD_FAILURE() << c.named << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

TEST(Bitmap, AcceptsAnySizeWithinTheLimitsAndStartsBlack) {
  for (const auto& [w, h] : {std::pair{1, 1}, {16384, 1}, {1, 16384}, {500, 334}}) {
    TBitmap bitmap(w, h);
    EXPECT_EQ(bitmap.Width(), w);
    EXPECT_EQ(bitmap.Height(), h);
    EXPECT_EQ(bitmap.Canvas().Pixels(w - 1, h - 1), RGB(0, 0, 0));
    // x = w is one past the last column.
    EXPECT_EQ(bitmap.Canvas().Pixels(w, h - 1), CLR_INVALID);
  }
}

TEST(Picture, RoutesTheNoticesOfWhicheverBitmapItHolds) {
  TPicture picture(std::make_unique<TBitmap>(4, 4));
  ChangeListener listener;
  picture.SetListener(&listener);
  edge::WritePixel(picture, 1, 1, RGB(9, 9, 9));
  EXPECT_EQ(listener.ChangedCount(), 1u);

  picture.SetBitmap(std::make_unique<TBitmap>(2, 2));
  EXPECT_EQ(listener.ChangedCount(), 2u) << "a new graphic is a change";
  edge::WritePixel(picture, 1, 1, RGB(9, 9, 9));
  EXPECT_EQ(listener.ChangedCount(), 3u);
  EXPECT_EQ(edge::ReadPixel(picture, 1, 1), RGB(9, 9, 9));
  // Column 2 existed in the first 4 x 4 bitmap but not in this 2 x 2 one.
  EXPECT_EQ(edge::ReadPixel(picture, 2, 1), CLR_INVALID) << "the new bitmap's size counts";

  picture.SetListener(nullptr);
  edge::WritePixel(picture, 0, 0, 0);
  EXPECT_EQ(listener.ChangedCount(), 3u);
}

}  // namespace
