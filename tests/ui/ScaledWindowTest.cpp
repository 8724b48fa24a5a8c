#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "WindowTestSupport.h"
#include "platform/controls/LoadForm.h"
#include "support/Oracle.h"
#include "support/Pictures.h"
#include "ui/Unit1.h"

namespace {

// Run with a scale factor of 2: every picture pixel must fill a 2 x 2 block of screen pixels with
// its own colour, with no smoothing across the blocks' edges.
::testing::AssertionResult CrispDouble(const QImage& shot, const std::vector<TColor>& picture) {
  if (shot.size() != QSize(1000, 668)) {
    return ::testing::AssertionFailure() << "the view is " << shot.width() << " x " << shot.height()
                                         << " screen pixels, expected 1000 x 668";
  }
  return testsupport::SamePixels(windowtest::Colours(shot), testsupport::Enlarged(picture, 500, 2),
                                 1000);
}

TEST(ScaledWindow, EachPicturePixelShowsAsACrispTwoByTwoBlock) {
  auto form = LoadForm<TForm1>();
  ASSERT_TRUE(windowtest::ShowOnScreen(*form));
  ASSERT_DOUBLE_EQ(form->Window()->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";

  // Offscreen, reading the screen back at this scale gives only part of the window: render.
  const auto shotOf = [](TImage& image) {
    return image.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  QTest::mouseClick(form->Button3->Widget(), Qt::LeftButton);
  windowtest::Settle();
  EXPECT_TRUE(CrispDouble(
      shotOf(*form->Image4),
      oracle::Expected(oracle::Pass::Combined, testsupport::Photograph(), RGB(255, 255, 128))));
  EXPECT_TRUE(CrispDouble(shotOf(*form->Image1), testsupport::Snapshot(form->Image1->Picture())));
}

}  // namespace
