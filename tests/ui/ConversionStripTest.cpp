// The views convert their cells through one strip they share, made for the widest paint so far: a
// paint wider than every one before it must get a wider strip, not run past the end of the old one.
#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/controls/LoadForm.h"
#include "platform/graphics/PictureBlock.h"
#include "support/ImageColours.h"
#include "support/Pictures.h"
#include "support/TestWindow.h"

namespace {

// Wider than any view of the main window's and than the test window's own picture, and still
// inside the offscreen screen.
constexpr int kWide = 720;
constexpr int kHigh = 40;

TColor ColourAt(int x, int y) {
  return RGB(x, 3 * y, x / 3);
}

TEST(ConversionStrip, APaintWiderThanAnyBeforeShowsAllOfIt) {
  auto form = controls::LoadForm<TTestWindow>();
  // The test window's small picture is painted first.
  ASSERT_TRUE(windowtest::ShowOnScreen(*form));
  TBitmap wide(kWide, kHigh);
  std::vector<TColor> expected;
  for (int y = 0; y < kHigh; ++y) {
    for (int x = 0; x < kWide; ++x) {
      wide.Canvas().Pixels(x, y) = ColourAt(x, y);
      expected.push_back(ColourAt(x, y));
    }
  }
  form->Swatch->SetPictureData(graphics::WritePictureBlock(wide));
  QWidget& view = *form->Swatch->Widget();
  ASSERT_EQ(view.size(), QSize(kWide, kHigh)) << "the image takes its new picture's size";
  // Room for the whole view on screen.
  form->Client()->resize(view.geometry().right() + 1, form->Client()->height());
  form->Window()->resize(form->Client()->width() + 20, form->Window()->height());
  EXPECT_TRUE(
      testsupport::SamePixels(testsupport::Colours(windowtest::OnScreen(view)), expected, kWide));
}

}  // namespace
