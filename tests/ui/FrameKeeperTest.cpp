// The frame keeper puts the stored frame back when the window manager's margins change, but never
// while the window is maximised or full screen, not even when its size there is the one it asked
// for. The offscreen platform's frame margins go when a window turns full screen and come back
// when it turns maximised, as a window manager's do.
#include <gtest/gtest.h>

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/controls/LoadForm.h"
#include "support/TestWindow.h"

namespace {

using windowtest::Settle;
using windowtest::Text;

// Every frame the window takes, from its move and resize events, until stopped.
class FrameRecorder : public QObject {
 public:
  explicit FrameRecorder(QWidget& window) : window_(window) { window.installEventFilter(this); }
  const std::vector<QRect>& Frames() const { return frames_; }
  void Stop() { window_.removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
      frames_.push_back(window_.frameGeometry());
    }
    return false;
  }

 private:
  QWidget& window_;
  std::vector<QRect> frames_;
};

struct StateCase {
  const char* name;
  // The stored frame's size, from the screen's and the frame margins' sizes: one whose client
  // area is the very size the last state gives.
  QSize (*frame)(QSize screen, QSize margins);
  std::vector<Qt::WindowState> states;
  // Where the last state puts the window's frame.
  QRect (*expected)(const QScreen& screen);
};

void PrintTo(const StateCase& c, std::ostream* out) {
  *out << c.name;
}

const StateCase kStates[] = {
    {"FullScreen",
     [](QSize screen, QSize margins) { return screen + margins; },
     {Qt::WindowFullScreen},
     [](const QScreen& s) { return s.geometry(); }},
    {"MaximisedAfterFullScreen",
     [](QSize screen, QSize) { return screen; },
     {Qt::WindowFullScreen, Qt::WindowMaximized},
     [](const QScreen& s) { return s.availableGeometry(); }},
};

class FrameKeeper : public ::testing::TestWithParam<StateCase> {};

TEST_P(FrameKeeper, LeavesAStateAloneThoughItsSizeIsTheOneAskedFor) {
  const StateCase& c = GetParam();
  auto form = controls::LoadForm<TTestWindow>();
  ASSERT_TRUE(windowtest::ShowOnScreen(*form));
  QWidget& window = *form->Window();
  const QSize margins = window.frameGeometry().size() - window.size();
  ASSERT_FALSE(margins.isEmpty()) << "the platform gives the window no frame margins";
  window.hide();
  const QScreen& screen = *window.screen();
  // The definition's place, with a size whose client area is the last state's.
  const QRect stored(window.frameGeometry().topLeft(), c.frame(screen.geometry().size(), margins));
  form->SetWidth(stored.width());
  form->SetHeight(stored.height());
  ASSERT_TRUE(windowtest::ShowOnScreen(*form));
  ASSERT_EQ(Text(window.frameGeometry()), Text(stored));

  FrameRecorder frames(window);
  for (Qt::WindowState state : c.states) {
    window.setWindowState(state);
    Settle();
  }
  for (const QRect& frame : frames.Frames()) {
    EXPECT_NE(Text(frame), Text(stored)) << "the stored frame was put back in the state";
  }
  frames.Stop();
  EXPECT_EQ(Text(window.frameGeometry()), Text(c.expected(screen)))
      << "where the state puts the window";

  window.setWindowState(Qt::WindowNoState);
  Settle();
  EXPECT_EQ(Text(window.frameGeometry()), Text(stored)) << "restored";
}

INSTANTIATE_TEST_SUITE_P(EachState, FrameKeeper, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
