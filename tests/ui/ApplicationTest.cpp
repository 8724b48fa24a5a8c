// The application once it started, in the test process: the desktop's colours, and handlers that
// throw. How it starts, runs and ends, each case in a process of its own, is
// ApplicationRunTest.cpp.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QTest>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "edge/PixelAccess.h"
#include "platform/controls/LoadForm.h"
#include "platform/controls/ToolkitLifecycle.h"
#include "ui/Unit1.h"

namespace {

TColor FromQColor(const QColor& c) {
  return RGB(c.red(), c.green(), c.blue());
}

// The system colour roles are the desktop's once the application started, whether a pixel or a
// window is given them.
TEST(Application, TheSystemColoursAreTheDesktopsOnceItStarted) {
  const QPalette palette = QApplication::palette();
  EXPECT_EQ(ColorToRGB(clBtnFace), FromQColor(palette.color(QPalette::Button)));
  EXPECT_EQ(ColorToRGB(clWindowText), FromQColor(palette.color(QPalette::WindowText)));
}

// Each role from its own entry of the palette, in a palette where the neighbouring entries, all
// alike in the toolkit's own palette, differ.
TEST(Application, EachSystemColourIsItsOwnRoleOfThePalette) {
  QPalette palette;
  palette.setColor(QPalette::Window, QColor(10, 20, 30));
  palette.setColor(QPalette::Button, QColor(200, 150, 100));
  palette.setColor(QPalette::Base, QColor(40, 50, 60));
  palette.setColor(QPalette::WindowText, QColor(1, 2, 3));
  palette.setColor(QPalette::ButtonText, QColor(70, 80, 90));
  palette.setColor(QPalette::Text, QColor(110, 120, 130));
  const SystemColors colors = controls::SystemColorsOf(palette);
  EXPECT_EQ(graphics::ResolveColor(clBtnFace, colors), RGB(200, 150, 100));
  EXPECT_EQ(graphics::ResolveColor(clWindowText, colors), RGB(1, 2, 3));
}

// The desktop's colours are read when the application starts, not by each form it makes: a
// palette changed afterwards reaches no form's colour roles.
TEST(Application, AFormLeavesTheColoursReadAtTheStart) {
  const TColor face = ColorToRGB(clBtnFace);
  const TColor text = ColorToRGB(clWindowText);
  struct PaletteBack {
    QPalette saved = QApplication::palette();
    ~PaletteBack() { QApplication::setPalette(saved); }
  } back;
  QPalette changed = back.saved;
  changed.setColor(QPalette::Button, QColor(1, 2, 3));
  changed.setColor(QPalette::WindowText, QColor(4, 5, 6));
  QApplication::setPalette(changed);
  auto form = controls::LoadForm<TForm1>();
  EXPECT_EQ(ColorToRGB(clBtnFace), face);
  EXPECT_EQ(ColorToRGB(clWindowText), text);
}

// Whatever a handler throws, logic errors, run-time errors and what is no std::exception alike.
TEST(Application, AHandlerThatThrowsIsReportedAndTheWindowStays) {
  const std::pair<std::function<void()>, std::string> throwers[] = {
      {[] { throw std::invalid_argument("no such picture"); }, "edgemaps: no such picture\n"},
      {[] { throw std::runtime_error("no such picture"); }, "edgemaps: no such picture\n"},
      {[] { throw 42; },
       "edgemaps: a click handler failed with an exception that says nothing of why\n"}};
  for (const auto& [thrower, line] : throwers) {
    auto form = controls::LoadForm<TForm1>();
    form->Button1->SetOnClick([&throws = thrower](TObject*) { throws(); });
    ::testing::internal::CaptureStderr();
    QTest::mouseClick(form->Button1->Widget(), Qt::LeftButton);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), line);
    QTest::mouseClick(form->Button2->Widget(), Qt::LeftButton);
    EXPECT_NE(edge::ReadPixel(form->Image3->Picture(), 1, 1), RGB(128, 64, 0))
        << "the next click still runs its pass";
  }
}

}  // namespace
