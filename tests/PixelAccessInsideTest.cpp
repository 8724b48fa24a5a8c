#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "edge/PixelAccess.h"
#include "support/Pictures.h"

// The reads and writes of an area checked once to lie inside: which areas the canvas grants, and
// that within them a read gives and a write does what the tested ones give and do.
namespace {

constexpr int kWidth = 23;
constexpr int kHeight = 11;

// Each pixel's colour encodes its own coordinates, so a read from the wrong cell shows where.
TColor CodeOf(int x, int y) {
  return RGB(x, y, 0x5A);
}

class PixelAccessInside : public ::testing::Test {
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

struct AreaCase {
  PixelRect area;
  bool inside;
};

const AreaCase kAreas[] = {
    {{0, 0, kWidth, kHeight}, true},
    {{0, 0, 1, 1}, true},
    {{kWidth - 1, kHeight - 1, 1, 1}, true},
    {{3, 2, 5, 4}, true},
    {{0, 0, 0, 0}, true},
    {{kWidth, kHeight, 0, 0}, true},
    {{0, 0, kWidth + 1, kHeight}, false},
    {{0, 0, kWidth, kHeight + 1}, false},
    {{1, 0, kWidth, 1}, false},
    {{0, 1, 1, kHeight}, false},
    {{-1, 0, 2, 2}, false},
    {{0, -1, 2, 2}, false},
    {{kWidth, 0, 1, 1}, false},
    {{0, kHeight, 1, 1}, false},
    {{kWidth + 1, 0, 0, 0}, false},
    {{2, 2, -1, 3}, false},
    {{2, 2, 3, -1}, false},
    {{INT_MAX, 0, 1, 1}, false},
    {{0, 0, INT_MAX, 1}, false},
    {{5, 5, INT_MAX, INT_MAX}, false},
    {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, false},
};

TEST_F(PixelAccessInside, GrantedOnlyForAreasWhollyInside) {
  for (const AreaCase& c : kAreas) {
    const PixelRect& a = c.area;
    EXPECT_EQ(edge::ReadsInside(picture, a).has_value(), c.inside)
        << a.left << ", " << a.top << ", " << a.width << " x " << a.height;
    EXPECT_EQ(edge::WritesInside(picture, a).has_value(), c.inside)
        << a.left << ", " << a.top << ", " << a.width << " x " << a.height;
  }
  EXPECT_EQ(listener.ChangedCount(), 0u) << "asking for an area is no write";
}

TEST_F(PixelAccessInside, ReadsGiveWhatTheTestedReadGives) {
  const auto reads = edge::ReadsInside(picture, {0, 0, kWidth, kHeight});
  ASSERT_TRUE(reads.has_value());
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) {
      ASSERT_EQ(reads->Pixels(x, y), CodeOf(x, y)) << x << ", " << y;
      ASSERT_EQ(edge::Sample(*reads, x, y), x) << x << ", " << y;
    }
  }
  EXPECT_EQ(listener.ChangedCount(), 0u);
}

TEST_F(PixelAccessInside, WritesStoreTheirPixelAloneAndNotifyEach) {
  auto writes = edge::WritesInside(picture, {4, 3, 2, 5});
  ASSERT_TRUE(writes.has_value());
  const TColor written = RGB(200, 100, 50);
  int count = 0;
  for (int x = 4; x < 6; ++x) {
    for (int y = 3; y < 8; ++y) {
      edge::WritePixel(*writes, x, y, written);
      ++count;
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
  EXPECT_EQ(edge::ReadPixel(picture, 0, 0) >> 24, 0u);
}

}  // namespace
