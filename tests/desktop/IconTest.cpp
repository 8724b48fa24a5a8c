// The icons as installed: the 32 x 32, 16-colour main icon as drawn, and the scalable one, which
// must be drawn for large sizes (not a blow-up of the small one) and show the same design.
#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/XHarness.h"

namespace {

constexpr int kSmall = 32;
constexpr int kLarge = 128;
constexpr int kBlock = kLarge / kSmall;

int Gap(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

QImage SmallIcon() {
  return QImage(EDGEMAPS_MAIN_ICON, "XPM").convertToFormat(QImage::Format_RGB32);
}

// The scalable icon as a desktop draws it at SIZE, through librsvg. Started by the harness
// (posix_spawn): QProcess starts a child with a clone call that qemu-user 7.2 refuses.
QImage Rendered(int size, std::string& error) {
  QTemporaryDir dir;
  const QString png = dir.filePath("icon.png");
  xharness::Process rsvg({"rsvg-convert", "-w", std::to_string(size), "-h", std::to_string(size),
                          "-o", png.toStdString(), EDGEMAPS_SCALABLE_ICON});
  const auto status = rsvg.WaitForExit(std::chrono::seconds(30));
  if (status != 0) {
    error = "rsvg-convert cannot draw " EDGEMAPS_SCALABLE_ICON ": " +
            (status ? "exit status " + std::to_string(*status) + ", " : "still running, ") +
            rsvg.Errors();
    return {};
  }
  return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// 32 x 32 pixels as red, green, blue levels.
using Grid = std::array<std::array<std::array<int, 3>, kSmall>, kSmall>;

Grid FromImage(const QImage& image) {
  Grid grid{};
  for (int y = 0; y < kSmall; ++y)
    for (int x = 0; x < kSmall; ++x) {
      const QRgb p = image.pixel(x, y);
      grid[y][x] = {qRed(p), qGreen(p), qBlue(p)};
    }
  return grid;
}

Grid BlockAverages(const QImage& large) {
  Grid grid{};
  for (int by = 0; by < kSmall; ++by)
    for (int bx = 0; bx < kSmall; ++bx) {
      std::array<int, 3> sum{};
      for (int y = 0; y < kBlock; ++y)
        for (int x = 0; x < kBlock; ++x) {
          const QRgb p = large.pixel(bx * kBlock + x, by * kBlock + y);
          sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p);
        }
      for (int c = 0; c < 3; ++c) grid[by][bx][c] = sum[c] / (kBlock * kBlock);
    }
  return grid;
}

// Each pixel the mean of its 3 x 3 neighbourhood (the part inside the grid).
Grid Softened(const Grid& grid) {
  Grid soft{};
  for (int y = 0; y < kSmall; ++y)
    for (int x = 0; x < kSmall; ++x)
      for (int c = 0; c < 3; ++c) {
        int sum = 0, count = 0;
        for (int ny = std::max(0, y - 1); ny <= std::min(kSmall - 1, y + 1); ++ny)
          for (int nx = std::max(0, x - 1); nx <= std::min(kSmall - 1, x + 1); ++nx)
            sum += grid[ny][nx][c], ++count;
        soft[y][x][c] = sum / count;
      }
  return soft;
}

class ScalableIcon : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xharness::MissingTools({"rsvg-convert"}).empty()) {
      const char* ci = std::getenv("CI");
      ASSERT_FALSE(ci != nullptr && std::strcmp(ci, "true") == 0) << "missing rsvg-convert";
      GTEST_SKIP() << "missing rsvg-convert: run scripts/setup.sh";
    }
    std::string error;
    large_ = Rendered(kLarge, error);
    ASSERT_FALSE(large_.isNull()) << error;
    ASSERT_EQ(large_.size(), QSize(kLarge, kLarge));
  }
  QImage large_;
};

}  // namespace

TEST(MainIcon, Is32By32InAtMost16Colours) {
  const QImage icon = SmallIcon();
  ASSERT_FALSE(icon.isNull()) << "cannot read " EDGEMAPS_MAIN_ICON;
  EXPECT_EQ(icon.size(), QSize(kSmall, kSmall));
  QSet<QRgb> colours;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
  EXPECT_LE(colours.size(), 16);
}

// A blow-up of the small icon makes every aligned 4 x 4 block one colour; an icon drawn for its
// size has edges and shading inside them.
TEST_F(ScalableIcon, HasDetailThatNoBlockBlowUpGives) {
  int detailed = 0;
  for (int by = 0; by < kSmall; ++by)
    for (int bx = 0; bx < kSmall; ++bx) {
      const QRgb corner = large_.pixel(bx * kBlock, by * kBlock);
      int spread = 0;
      for (int y = 0; y < kBlock; ++y)
        for (int x = 0; x < kBlock; ++x)
          spread = std::max(spread, Gap(corner, large_.pixel(bx * kBlock + x, by * kBlock + y)));
      if (spread > 8) ++detailed;
    }
  EXPECT_GE(detailed, kSmall * kSmall / 16)
      << "only " << detailed << " of " << kSmall * kSmall
      << " blocks of 4 x 4 pixels have detail inside: the large icon looks like a blow-up";
}

// The large icon brought down to 32 x 32 (each 4 x 4 block averaged) shows the small one. Both are
// softened over 3 x 3 pixels first: a line or an edge drawn for 128 pixels falls between the small
// icon's pixels, and the small one's dither is as fine as it can be.
TEST_F(ScalableIcon, ShowsTheDesignOfTheMainIcon) {
  const Grid small = Softened(FromImage(SmallIcon()));
  const Grid large = Softened(BlockAverages(large_));
  int close = 0;
  long total = 0;
  for (int y = 0; y < kSmall; ++y)
    for (int x = 0; x < kSmall; ++x) {
      int gap = 0;
      for (int c = 0; c < 3; ++c) gap = std::max(gap, std::abs(small[y][x][c] - large[y][x][c]));
      total += gap;
      if (gap <= 24) ++close;
    }
  const int pixels = kSmall * kSmall;
  EXPECT_GE(close, pixels * 97 / 100) << "only " << close << " of " << pixels
                                      << " pixels of the small icon are matched by the large one";
  EXPECT_LE(total, 8L * pixels) << "the large icon's colours are on average "
                                << double(total) / pixels << " levels from the small one's";
}
