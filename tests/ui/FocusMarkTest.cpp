// The keyboard focus mark on a button, read back from the screen: as the Tab key gives a button the
// focus, its outline changes by a contrast of at least 3:1 (WCAG 2.2's relative luminance ratio
// between the same pixel focused and unfocused), and the button looks otherwise as the toolkit's
// own.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/controls/LoadForm.h"
#include "ui/Unit1.h"

namespace {

using windowtest::OnScreen;
using windowtest::Settle;

// How far a button's rounded corners reach along each edge.
constexpr int kCorner = 3;

// WCAG 2.2's relative luminance of an sRGB colour.
double Luminance(QRgb rgb) {
  const auto linear = [](int c) {
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A button as it shows before and after the Tab key moves the focus to it from `before`.
struct Looks {
  QImage unfocused;
  QImage focused;
};

Looks LooksOf(QWidget& before, QWidget& button) {
  before.setFocus(Qt::OtherFocusReason);
  Looks looks{OnScreen(button), {}};
  QTest::keyClick(&before, Qt::Key_Tab);
  EXPECT_TRUE(button.hasFocus()) << "the Tab key did not move the focus to the button";
  looks.focused = OnScreen(button);
  return looks;
}

// The button's outermost ring of pixels, where its outline runs, and the squares of its rounded
// corners, where the outline is smoothed.
bool OnEdge(const QImage& look, QPoint p) {
  return p.x() == 0 || p.y() == 0 || p.x() == look.width() - 1 || p.y() == look.height() - 1;
}
bool InCorner(const QImage& look, QPoint p) {
  return (p.x() < kCorner || p.x() >= look.width() - kCorner) &&
         (p.y() < kCorner || p.y() >= look.height() - kCorner);
}

// Row by row, as Differences finds them.
bool Before(QPoint a, QPoint b) {
  return std::tuple(a.y(), a.x()) < std::tuple(b.y(), b.x());
}

// Where two looks differ.
std::vector<QPoint> Differences(const QImage& a, const QImage& b) {
  std::vector<QPoint> found;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) found.emplace_back(x, y);
    }
  }
  return found;
}

class FocusMark : public ::testing::Test {
 protected:
  void SetUp() override {
    form = LoadForm<TForm1>();
    ASSERT_TRUE(windowtest::ShowOnScreen(*form));
    form->ScrollArea()->ensureWidgetVisible(form->Button2->Widget(), 0, 0);
    Settle();
    looks = LooksOf(*form->Button1->Widget(), *form->Button2->Widget());
  }

  std::unique_ptr<TForm1> form;
  Looks looks;
};

TEST_F(FocusMark, TheOutlineChangesByThreeToOne) {
  int outline = 0, below = 0;
  double least = 21;
  QPoint leastAt;
  for (int y = 0; y < looks.focused.height(); ++y) {
    for (int x = 0; x < looks.focused.width(); ++x) {
      if (!OnEdge(looks.focused, {x, y}) || InCorner(looks.focused, {x, y})) continue;
      const double contrast = Contrast(looks.focused.pixel(x, y), looks.unfocused.pixel(x, y));
      if (contrast < least) std::tie(least, leastAt) = std::tuple(contrast, QPoint(x, y));
      ++outline;
      below += contrast < 3.0;
    }
  }
  EXPECT_EQ(below, 0) << below << " of the outline's " << outline
                      << " pixels change by less than 3:1; the least, " << least << ":1, at ("
                      << leastAt.x() << ", " << leastAt.y() << "), from #" << std::hex
                      << (looks.unfocused.pixel(leastAt) & 0xffffff) << " to #"
                      << (looks.focused.pixel(leastAt) & 0xffffff);
}

// The toolkit's own button, of the same size, caption, font and colours, in a window of its own:
// unfocused the two look the same, and focused they differ only within its focus mark.
TEST_F(FocusMark, NothingButTheMarkDiffersFromTheToolkitsButton) {
  auto& ours = static_cast<QPushButton&>(*form->Button2->Widget());
  QWidget window;
  window.setPalette(ours.palette());
  window.setFont(ours.font());
  QPushButton first("Button1", &window);
  QPushButton plain(ours.text(), &window);
  for (QPushButton* button : {&first, &plain}) {
    button->setAutoDefault(true);
    button->resize(ours.size());
  }
  plain.move(0, ours.height());
  window.resize(ours.width(), 2 * ours.height());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const Looks theirs = LooksOf(first, plain);

  EXPECT_TRUE(Differences(theirs.unfocused, looks.unfocused).empty())
      << "the unfocused button looks different";
  const std::vector<QPoint> changed = Differences(theirs.focused, looks.focused);
  const std::vector<QPoint> mark = Differences(theirs.unfocused, theirs.focused);
  for (const QPoint& p : changed) {
    ASSERT_TRUE(std::binary_search(mark.begin(), mark.end(), p, Before))
        << "the focused button differs outside the toolkit's focus mark, at (" << p.x() << ", "
        << p.y() << "): #" << std::hex << (looks.focused.pixel(p) & 0xffffff)
        << " where the toolkit's shows #" << (theirs.focused.pixel(p) & 0xffffff);
  }
}

}  // namespace
