#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "WindowTestSupport.h"
#include "platform/controls/LoadForm.h"
#include "support/ImageColours.h"
#include "support/MainWindowSettings.h"
#include "support/Oracle.h"
#include "support/Pictures.h"
#include "ui/Unit1.h"

namespace {

using mainwindow::kPictureHeight;
using mainwindow::kPictureWidth;

constexpr int kScale = EDGEMAPS_TEST_SCALE_FACTOR;

// Every picture pixel must fill a kScale x kScale block of screen pixels with its own colour, with
// no smoothing across the blocks' edges.
::testing::AssertionResult CrispDouble(const QImage& shot, const std::vector<TColor>& picture) {
  const QSize expected(kPictureWidth * kScale, kPictureHeight * kScale);
  if (shot.size() != expected) {
    return ::testing::AssertionFailure()
           << "the view is " << shot.width() << " x " << shot.height()
           << " screen pixels, expected " << expected.width() << " x " << expected.height();
  }
  return testsupport::SamePixels(testsupport::Colours(shot),
                                 testsupport::Enlarged(picture, kPictureWidth, kScale),
                                 expected.width());
}

TEST(ScaledWindow, EachPicturePixelShowsAsACrispTwoByTwoBlock) {
  auto form = controls::LoadForm<TForm1>();
  ASSERT_TRUE(windowtest::ShowOnScreen(*form));
  ASSERT_DOUBLE_EQ(form->Window()->devicePixelRatioF(), kScale)
      << "run with QT_SCALE_FACTOR=" << kScale;

  // Offscreen, reading the screen back at this scale gives only part of the window: render.
  const auto shotOf = [](TImage& image) {
    return image.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  // A fill still held as its colour, no cells made, fills its blocks as its cells would.
  ASSERT_TRUE(form->Image3->HeldColour().has_value());
  EXPECT_TRUE(CrispDouble(
      shotOf(*form->Image3),
      std::vector<TColor>(kPictureWidth * kPictureHeight, mainwindow::View("Image3").fill)));
  QTest::mouseClick(form->Button3->Widget(), Qt::LeftButton);
  windowtest::Settle();
  EXPECT_TRUE(CrispDouble(shotOf(*form->Image4),
                          oracle::Expected(oracle::Pass::Combined, testsupport::Photograph(),
                                           mainwindow::View("Image4").fill)));
  EXPECT_TRUE(CrispDouble(shotOf(*form->Image1), testsupport::Snapshot(form->Image1->Picture())));
}

}  // namespace
