// The controls on a window of their own whose settings differ from the toolkit's defaults and
// from the main window's, so that a setting the controls ignore shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QTest>
#include <memory>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/controls/LoadForm.h"
#include "support/ImageColours.h"
#include "support/Pictures.h"
#include "support/TestWindow.h"

namespace {

using testsupport::Colours;
using windowtest::OnScreen;
using windowtest::Settle;

// Alpha is dropped, so a palette colour compares equal to a TColor constant by its red, green and
// blue alone.
TColor ColourOf(const QColor& c) {
  return RGB(c.red(), c.green(), c.blue());
}

// Each test gets a fixture of its own, and so a newly loaded form: clicks made or focus moved in
// one test don't reach the next. A fatal failure in SetUp keeps the test body from running on a
// window that isn't shown.
class TestWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    form = controls::LoadForm<TTestWindow>();
    ASSERT_TRUE(windowtest::ShowOnScreen(*form));
  }

  std::unique_ptr<TTestWindow> form;
};

TEST_F(TestWindow, TabOrderRunsAsStoredNotAsCreated) {
  // First stands at both ends, so the loop presses Tab three times, for k = 0, 1 and 2, and the
  // check after it covers the step from Third back to First.
  const TButton* order[] = {form->First, form->Second, form->Third, form->First};
  for (std::size_t k = 0; k + 1 < std::size(order); ++k) {
    // Fatal, because the next Tab goes to whatever has the focus: after one wrong stop the later
    // checks would mean nothing.
    ASSERT_EQ(QApplication::focusWidget(), order[k]->Widget()) << "before Tab " << k + 1;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(QApplication::focusWidget(), form->First->Widget()) << "round to the first again";
}

TEST_F(TestWindow, AnAutoSizeImageTakesItsPicturesSizeAndShowsAllOfIt) {
  QWidget& swatch = *form->Swatch->Widget();
  EXPECT_EQ(swatch.size(), QSize(TTestWindow::kPictureWidth, TTestWindow::kPictureHeight))
      << "declared 20 x 10";
  std::vector<TColor> expected;
  // Row by row: the pixel at (x, y) is entry y * kPictureWidth + x.
  for (int y = 0; y < TTestWindow::kPictureHeight; ++y) {
    for (int x = 0; x < TTestWindow::kPictureWidth; ++x) {
      expected.push_back(TTestWindow::StartColour(x, y));
    }
  }
  EXPECT_TRUE(
      testsupport::SamePixels(Colours(OnScreen(swatch)), expected, TTestWindow::kPictureWidth));
}

TEST_F(TestWindow, TheWindowShowsItsStoredColour) {
  // The palette holds only the colour that was set; the pixels compared below show that it was
  // painted.
  EXPECT_EQ(ColourOf(form->Window()->palette().color(QPalette::Window)), TTestWindow::kColor);
  // Between the image and the buttons nothing but the window.
  const QImage gap = OnScreen(*form->Client()).copy(60, 50, 200, 40);
  // Stops at the first wrong pixel, as the gap has 200 x 40 = 8000 of them.
  for (TColor c : Colours(gap)) ASSERT_EQ(c, TTestWindow::kColor);
}

TEST_F(TestWindow, ControlsWriteInTheStoredFontAndColour) {
  // QFont::family() gives the name asked for even when Qt draws with a substitute, so the check
  // below can't notice a missing font.
  ASSERT_TRUE(QFontDatabase::hasFamily(TTestWindow::kFontName))
      << TTestWindow::kFontName << " is not installed: run scripts/setup.sh (fonts-dejavu-core)";
  for (const TButton* button : {form->First, form->Second, form->Third}) {
    const QFont font = button->Widget()->font();
    EXPECT_EQ(font.family(), TTestWindow::kFontName) << button->Name();
    EXPECT_EQ(font.pixelSize(), TTestWindow::kFontPixels) << button->Name();
  }
  EXPECT_EQ(ColourOf(form->Window()->palette().color(QPalette::WindowText)),
            TTestWindow::kFontColor);
}

TEST_F(TestWindow, APressInsideReleasedOutsideDoesNotClick) {
  QWidget* button = form->First->Widget();
  QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
  // The point is in the button's own coordinates, so it lies above and to the left of it.
  QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
  Settle();
  EXPECT_EQ(form->clicks, 0);
  // The same button then counts one click, so the zero above doesn't come from a handler that was
  // never connected.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(form->clicks, 1) << "a press and a release inside do";
}

TEST_F(TestWindow, EachClickShowsTheNextContentAndTellsWhichButton) {
  // The order matters: both clicks fall on one form, the first showing kClickColours[0] and the
  // second kClickColours[1].
  for (TColor colour : {TTestWindow::kClickColours[0], TTestWindow::kClickColours[1]}) {
    QTest::mouseClick(form->First->Widget(), Qt::LeftButton);
    EXPECT_EQ(form->lastSender, form->First) << "the handler's sender is its button";
    const std::vector<TColor> expected(TTestWindow::kPictureWidth * TTestWindow::kPictureHeight,
                                       colour);
    EXPECT_TRUE(testsupport::SamePixels(Colours(OnScreen(*form->Swatch->Widget())), expected,
                                        TTestWindow::kPictureWidth))
        << "after click " << form->clicks;
  }
}

}  // namespace
