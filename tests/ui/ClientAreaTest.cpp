// The main window's scroll area fills its client area at whatever size the window is given, and
// the window does not shrink below what the scroll area needs to show its two scroll bars whole.
// A control put on the window once it is on screen shows there at once.
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <memory>
#include <string>

#include "WindowTestSupport.h"
#include "platform/controls/LoadForm.h"
#include "platform/controls/TButton.h"
#include "ui/Unit1.h"

namespace {

using windowtest::Settle;

struct Resize {
  const char* name;
  QSize asked;
};

void PrintTo(const Resize& r, std::ostream* out) {
  *out << r.name;
}

const Resize kResizes[] = {
    {"Larger", {1000, 690}},
    {"Smaller", {300, 200}},
    {"NarrowAndTall", {120, 700}},
    {"BelowWhatTheScrollBarsNeed", {10, 10}},
};

class MainWindowClientArea : public ::testing::TestWithParam<Resize> {};

TEST_P(MainWindowClientArea, TheScrollAreaFillsTheWindowAndTheScrollBarsStayWhole) {
  auto form = controls::LoadForm<TForm1>();
  ASSERT_TRUE(windowtest::ShowOnScreen(*form));
  QWidget& window = *form->Window();
  QScrollArea& scroll = *form->ScrollArea();
  window.resize(GetParam().asked);
  Settle();

  EXPECT_EQ(scroll.geometry(), window.rect());
  const QSize least = scroll.minimumSizeHint();
  EXPECT_GE(window.width(), least.width());
  EXPECT_GE(window.height(), least.height());
  EXPECT_EQ(window.size(), GetParam().asked.expandedTo(least));
  for (const QScrollBar* bar : {scroll.horizontalScrollBar(), scroll.verticalScrollBar()}) {
    EXPECT_TRUE(bar->isVisible()) << "the arrangement is larger than any of these sizes";
    EXPECT_TRUE(scroll.rect().contains(bar->geometry().translated(bar->parentWidget()->pos())))
        << bar->orientation();
  }
}

TEST(MainWindowClientAreaOnScreen, AControlPutOnItShowsAtOnce) {
  auto form = controls::LoadForm<TForm1>();
  ASSERT_TRUE(windowtest::ShowOnScreen(*form));
  TButton button(*form);
  button.SetLeft(20);
  button.SetTop(20);
  Settle();
  EXPECT_TRUE(button.Widget()->isVisible());
  EXPECT_EQ(button.Widget()->parentWidget(), form->Client());
}

INSTANTIATE_TEST_SUITE_P(Each, MainWindowClientArea, ::testing::ValuesIn(kResizes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
