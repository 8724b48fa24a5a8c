// Views that cannot write into their painter's pixels convert their cells through one strip they
// share, made for the widest paint so far: a paint wider than every one before it must get a wider
// strip, not run past the end of the old one.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <vector>

#include "platform/controls/LoadForm.h"
#include "platform/graphics/PictureBlock.h"
#include "support/ImageColours.h"
#include "support/Pictures.h"
#include "support/TestWindow.h"

namespace {

// Wider than any view of the main window's and than the test window's own picture.
constexpr int kWide = 720;
constexpr int kHigh = 40;

TColor ColourAt(int x, int y) {
  return RGB(x, 3 * y, x / 3);
}

// Three bytes a pixel: pixels the views convert into through the strip.
QImage Rendered(QWidget& view) {
  QImage image(view.size(), QImage::Format_RGB888);
  view.render(&image);
  return image;
}

TEST(ConversionStrip, APaintWiderThanAnyBeforeShowsAllOfIt) {
  auto form = controls::LoadForm<TTestWindow>();
  QWidget& view = *form->Swatch->Widget();
  // The test window's small picture is painted first.
  ASSERT_FALSE(Rendered(view).isNull());
  TBitmap wide(kWide, kHigh);
  std::vector<TColor> expected;
  for (int y = 0; y < kHigh; ++y) {
    for (int x = 0; x < kWide; ++x) {
      wide.Canvas().Pixels(x, y) = ColourAt(x, y);
      expected.push_back(ColourAt(x, y));
    }
  }
  form->Swatch->SetPictureData(graphics::WritePictureBlock(wide));
  ASSERT_EQ(view.size(), QSize(kWide, kHigh)) << "the image takes its new picture's size";
  EXPECT_TRUE(testsupport::SamePixels(testsupport::Colours(Rendered(view)), expected, kWide));
}

}  // namespace
