#include <gtest/gtest.h>

#include <climits>

#include "edge/PixelAccess.h"
#include "support/ColoursBeforeTheStart.h"
#include "support/Pictures.h"

namespace {

// Larger than the points inside below, and not square, so that a swap of x and y shows.
constexpr int kWidth = 12;
constexpr int kHeight = 8;

// Each pixel's colour encodes its own coordinates, so a read from the wrong place shows where.
TColor CodeOf(int x, int y) {
  return RGB(x & 0xFF, y & 0xFF, (x >> 8) | (y >> 8) << 4);
}

class PixelAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int x = 0; x < kWidth; ++x) {
      for (int y = 0; y < kHeight; ++y) edge::WritePixel(picture, x, y, CodeOf(x, y));
    }
    picture.SetListener(&listener);
  }

  TPicture picture{std::make_unique<TBitmap>(kWidth, kHeight)};
  ChangeListener listener;
};

struct Point {
  int x, y;
  bool inside;
};

// At and beyond every border: negative, just outside, far outside.
const Point kPoints[] = {
    {0, 0, true},
    {kWidth - 1, 0, true},
    {0, kHeight - 1, true},
    {kWidth - 1, kHeight - 1, true},
    {kWidth / 2, kHeight / 2, true},
    {1, 1, true},
    {kWidth, 0, false},
    {0, kHeight, false},
    {-1, 5, false},
    {5, -1, false},
    {-1, -1, false},
    {kWidth, kHeight, false},
    {kWidth + 2, kHeight + 2, false},
    {kWidth + 1, kHeight / 2, false},
    {3, kHeight + 1, false},
    {kWidth - 1, kHeight, false},
    {kWidth, kHeight - 1, false},
    {65536 + 3, 3, false},
    {3, 65536 + 3, false},
    {INT_MIN, 0, false},
    {0, INT_MIN, false},
    {INT_MAX, INT_MAX, false},
    {-kWidth, 0, false},
    {0, -kHeight, false},
    // Rows past the bottom that lie within the largest side: the cell at such a row belongs to a
    // later column, which must neither show through nor change.
    {3, kHeight + 7, false},
    {0, 2 * kHeight, false},
    {kWidth - 2, kHeight + 1, false},
    {1, -1, false},
    {0, -2, false},
    {-2, 0, false},
    {7, TBitmap::kMaxSide - 1, false},
    {7, TBitmap::kMaxSide, false},
    {7, TBitmap::kMaxSide + 1, false},
    {TBitmap::kMaxSide, 7, false},
    {INT_MAX, 0, false},
    {0, INT_MAX, false},
    {INT_MIN, INT_MIN, false},
    {INT_MIN + 1, 5, false},
    {5, INT_MIN + 1, false},
    {INT_MAX, 5, false},
};

TEST_F(PixelAccess, ReadAnswersTheStoredColourInsideAndInvalidOutside) {
  for (const Point& p : kPoints) {
    const TColor expected = p.inside ? CodeOf(p.x, p.y) : CLR_INVALID;
    EXPECT_EQ(edge::ReadPixel(picture, p.x, p.y), expected) << "at " << p.x << ", " << p.y;
    EXPECT_EQ(edge::Sample(picture, p.x, p.y), p.inside ? GetRValue(expected) : 255)
        << "at " << p.x << ", " << p.y;
  }
}

TEST_F(PixelAccess, ReadNeverNotifies) {
  for (const Point& p : kPoints) edge::ReadPixel(picture, p.x, p.y);
  for (int x = 0; x < kWidth; ++x) edge::Sample(picture, x, 7);
  EXPECT_EQ(listener.ChangingCount(), 0u);
  EXPECT_EQ(listener.ChangedCount(), 0u);
  EXPECT_FALSE(listener.Dirty());
}

TEST_F(PixelAccess, WriteStoresInsideDropsOutsideAndAlwaysNotifies) {
  const TColor colour = RGB(40, 200, 90);
  for (const Point& p : kPoints) {
    std::vector<TColor> expected = testsupport::Snapshot(picture);
    if (p.inside) expected[static_cast<std::size_t>(p.y * kWidth + p.x)] = colour;
    const auto changes = listener.ChangedCount();
    const auto changings = listener.ChangingCount();

    edge::WritePixel(picture, p.x, p.y, colour);

    EXPECT_TRUE(testsupport::Holds(picture, expected)) << "after writing at " << p.x << ", " << p.y;
    EXPECT_EQ(listener.ChangingCount(), changings + 1) << "at " << p.x << ", " << p.y;
    EXPECT_EQ(listener.ChangedCount(), changes + 1) << "at " << p.x << ", " << p.y;
  }
}

// A write stores the colour's 24-bit value: ordinary colours as they are, a system colour
// resolved to the desktop's colour (here, with no application started, the colours before the
// start), anything else (CLR_INVALID among them) cut to 24 bits.
TEST_F(PixelAccess, WritesStoreTheTwentyFourBitColour) {
  struct Case {
    TColor written;
    TColor stored;
  };
  std::vector<Case> cases = {
      {RGB(0, 0, 0), RGB(0, 0, 0)},       {RGB(255, 255, 255), RGB(255, 255, 255)},
      {RGB(17, 17, 17), RGB(17, 17, 17)}, {RGB(40, 200, 90), RGB(40, 200, 90)},
      {RGB(0, 64, 128), RGB(0, 64, 128)}, {RGB(255, 0, 0), RGB(255, 0, 0)},
      {CLR_INVALID, RGB(255, 255, 255)},  {0x01ABCDEFu, 0x00ABCDEFu}};
  for (const auto& [role, resolved] : testsupport::kColoursBeforeTheStart)
    cases.push_back({role, resolved});
  for (const Case& c : cases) {
    edge::WritePixel(picture, 1, 1, c.written);
    const TColor read = edge::ReadPixel(picture, 1, 1);
    EXPECT_EQ(read, c.stored) << std::hex << "written " << c.written;
    EXPECT_EQ(edge::Sample(picture, 1, 1), GetRValue(c.stored));
  }
}

// Writes just outside each side, far outside and at the corners land nowhere a read can see.
TEST_F(PixelAccess, AfterWritesOutsideEveryReadOutsideIsStillInvalid) {
  const std::vector<TColor> before = testsupport::Snapshot(picture);
  for (const Point& p : kPoints) {
    if (!p.inside) edge::WritePixel(picture, p.x, p.y, RGB(40, 200, 90));
  }
  for (const Point& p : kPoints) {
    if (!p.inside) {
      EXPECT_EQ(edge::ReadPixel(picture, p.x, p.y), CLR_INVALID) << "at " << p.x << ", " << p.y;
    }
  }
  EXPECT_TRUE(testsupport::Holds(picture, before));
}

// Bitmaps from one pixel to the largest sides, read and written at each side's edges, at the
// largest side and at the int limits: every read outside is invalid, every write outside leaves
// the whole bitmap as it was.
TEST(PixelAccessSizes, EveryBorderOfEverySizeKeepsTheRules) {
  const int big = TBitmap::kMaxSide;
  for (const auto& [width, height] : {std::pair{1, 1}, {1, big}, {big, 1}, {3, 2}}) {
    TPicture picture(std::make_unique<TBitmap>(width, height));
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < height; ++y) edge::WritePixel(picture, x, y, CodeOf(x, y));
    }
    ChangeListener listener;
    picture.SetListener(&listener);
    const std::vector<TColor> before = testsupport::Snapshot(picture);
    const int coordinates[] = {INT_MIN, INT_MIN + 1, -big - 1, -2,         -1,     0,
                               1,       width - 1,   width,    height - 1, height, height + 1,
                               big - 1, big,         big + 1,  INT_MAX};
    std::uint64_t writes = 0;
    for (int x : coordinates) {
      for (int y : coordinates) {
        const bool inside = x >= 0 && x < width && y >= 0 && y < height;
        ASSERT_EQ(edge::ReadPixel(picture, x, y), inside ? CodeOf(x, y) : CLR_INVALID)
            << width << " x " << height << " at " << x << ", " << y;
        if (inside) continue;
        edge::WritePixel(picture, x, y, RGB(1, 2, 3));
        ++writes;
      }
    }
    EXPECT_TRUE(testsupport::Holds(picture, before)) << width << " x " << height;
    EXPECT_EQ(listener.ChangingCount(), writes);
    EXPECT_EQ(listener.ChangedCount(), writes);
  }
}

TEST(ChangeListenerTest, StaysDirtyUntilMarkedClean) {
  TPicture picture(std::make_unique<TBitmap>(3, 3));
  ChangeListener listener;
  picture.SetListener(&listener);
  EXPECT_FALSE(listener.Dirty());

  for (int k = 0; k < 100; ++k) edge::WritePixel(picture, k % 5, 1, RGB(k, 0, 0));
  EXPECT_TRUE(listener.Dirty());
  listener.MarkClean();
  EXPECT_FALSE(listener.Dirty());
  edge::WritePixel(picture, 7, 7, 0);
  EXPECT_TRUE(listener.Dirty()) << "a dropped write is a change too";
  EXPECT_EQ(listener.ChangedCount(), 101u);
}

}  // namespace
