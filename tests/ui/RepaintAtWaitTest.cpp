// A picture changed by any code the event loop runs reaches the screen as soon as the loop has
// nothing else to do: its view asks for the repaint when the loop is about to wait, not when
// something next wakes it. Here nothing else is due until a check long after the change, in a
// real event loop that waits. A change made just before a loop runs, as by a handler that then
// waits in a loop of its own (a dialog's), is followed by nothing the loop dispatches: only the
// wait itself can ask for its repaint.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "WindowTestSupport.h"
#include "edge/PixelAccess.h"
#include "platform/controls/LoadForm.h"
#include "support/TestWindow.h"

namespace {

// Long after a paint asked for at the wait would be done; the one thing that wakes the loop.
constexpr int kCheckMs = 1000;
constexpr TColor kWritten = RGB(17, 34, 51);

struct Change {
  const char* name;
  // Has the loop that is about to run make `write`, or makes it just before.
  void (*schedule)(QEventLoop& loop, const std::function<void()>& write);
};

void PrintTo(const Change& c, std::ostream* out) {
  *out << c.name;
}

const Change kChanges[] = {
    {"JustBeforeTheLoopRuns", [](QEventLoop&, const std::function<void()>& write) { write(); }},
    {"FromATimerTheLoopRuns",
     [](QEventLoop& loop, const std::function<void()>& write) {
       QTimer::singleShot(0, &loop, write);
     }},
    {"FromACallPostedToTheLoop",
     [](QEventLoop& loop, const std::function<void()>& write) {
       QMetaObject::invokeMethod(&loop, write, Qt::QueuedConnection);
     }},
};

class RepaintAtWait : public ::testing::TestWithParam<Change> {};

TEST_P(RepaintAtWait, AChangeIsPaintedBeforeAnythingElseWakesTheLoop) {
  auto form = controls::LoadForm<TTestWindow>();
  ASSERT_TRUE(windowtest::ShowOnScreen(*form));
  QWidget& view = *form->Swatch->Widget();
  windowtest::PaintCounter paints(view);

  // What showing left behind is done first: it would wake the loop at once.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QEventLoop loop;
  int paintsAtCheck = -1;
  QTimer::singleShot(kCheckMs, &loop, [&] {
    paintsAtCheck = paints.Paints();
    loop.quit();
  });
  GetParam().schedule(loop, [&] { edge::WritePixel(form->Swatch->Picture(), 3, 4, kWritten); });
  loop.exec();

  EXPECT_EQ(paintsAtCheck, 1) << "the view was not painted while the loop waited";
  EXPECT_EQ(windowtest::OnScreen(view).pixel(3, 4), QColor(17, 34, 51).rgb());
}

INSTANTIATE_TEST_SUITE_P(Each, RepaintAtWait, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
