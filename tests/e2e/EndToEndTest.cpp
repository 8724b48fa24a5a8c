// The real program in a real X server: Xvfb with a 24-bit screen, build/edgemaps, clicks sent with
// xdotool, and every pixel of the four views read back from screenshots.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "Screen.h"
#include "support/ImageColours.h"
#include "support/MainWindowSettings.h"
#include "support/Oracle.h"
#include "support/Pictures.h"
#include "support/XHarness.h"
#include "support/XWindow.h"

namespace {

using mainwindow::kButtons;
using mainwindow::kFrame;
using mainwindow::kPictureHeight;
using mainwindow::kPictureWidth;
using mainwindow::kViews;
using oracle::Pass;
using xharness::Process;
using xharness::ScratchDir;
using xharness::XServer;
using xharness::XWindow;

// `rect` in screen pixels at a scale factor of `scale`.
PixelRect Scaled(const PixelRect& rect, int scale) {
  return {rect.left * scale, rect.top * scale, rect.width * scale, rect.height * scale};
}

// The whole screen, read through a pipe: no file that another run could write too.
QImage Screenshot(const XServer& x) {
  return screen::Decoded(x.Output("import -window root png:-"));
}

// Closes the window as a person would, through `close` (a window manager's, or the message a
// manager sends), and expects the program to end by itself with status 0 and nothing said.
void ExpectCleanClose(Process& program, const std::function<void()>& close) {
  close();
  const auto status = program.WaitForExit(std::chrono::seconds(20));
  ASSERT_TRUE(status.has_value()) << "still running 20 s after the window was closed";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(program.Errors(), "");
  EXPECT_EQ(program.Output(), "");
}

class RealWindow : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { REQUIRE_TOOLS("Xvfb", "xdotool", "import"); }

  // Every view as the screen shows it against what it must show, once the screen settled (a
  // repaint may take a moment) or a few seconds passed.
  void ExpectViews(const XServer& x, const PixelRect& window, int scale,
                   const std::vector<std::vector<TColor>>& expected) {
    const auto viewOf = [&](const QImage& shot, std::size_t k) {
      const PixelRect box = Scaled(kViews[k].box, scale);
      return testsupport::Colours(
          shot, QRect(window.left + box.left, window.top + box.top, box.width, box.height));
    };
    const auto allShown = [&](const QImage& shot) {
      for (std::size_t k = 0; k < std::size(kViews); ++k) {
        if (viewOf(shot, k) != testsupport::Enlarged(expected[k], kPictureWidth, scale)) {
          return false;
        }
      }
      return true;
    };
    QImage shot;
    xharness::WaitUntil([&] { return allShown(shot = Screenshot(x)); }, std::chrono::seconds(10));
    for (std::size_t k = 0; k < std::size(kViews); ++k) {
      EXPECT_TRUE(testsupport::SamePixels(viewOf(shot, k),
                                          testsupport::Enlarged(expected[k], kPictureWidth, scale),
                                          kPictureWidth * scale))
          << kViews[k].name;
    }
  }
};

TEST_P(RealWindow, EachClickShowsItsEdgeMapPixelForPixel) {
  const int scale = GetParam();
  const XServer x(2600, 1800);
  const ScratchDir scratch;
  const auto program = x.Start(xharness::BuiltProgram(EDGEMAPS_PROGRAM),
                               {"QT_QPA_PLATFORM=xcb", "QT_SCALE_FACTOR=" + std::to_string(scale),
                                "XDG_RUNTIME_DIR=" + scratch.PrivateDir("runtime")});
  XWindow window(x.Display(), "Form1", std::chrono::seconds(30), program.get());

  // No window manager: the window is its own frame.
  EXPECT_EQ(window.ClientArea(), Scaled(kFrame, scale));

  // As a person would: make the window large enough to see all four views and the buttons.
  const PixelRect extent = Scaled(mainwindow::ClientExtent(), scale);
  x.Output("xdotool windowsize " + window.Id() + " " + std::to_string(extent.width) + " " +
           std::to_string(extent.height));
  xharness::WaitUntil([&] { return window.ClientArea().width == extent.width; },
                      std::chrono::seconds(5));
  const PixelRect enlarged = window.ClientArea();
  ASSERT_EQ(enlarged.width, extent.width);

  const GreyImage& photo = testsupport::Photograph();
  std::vector<TColor> photograph;
  for (std::uint8_t level : photo.levels) photograph.push_back(RGB(level, level, level));
  std::vector<std::vector<TColor>> expected;
  for (const mainwindow::ViewSetting& v : kViews) {
    expected.push_back(v.fill == CLR_INVALID
                           ? photograph
                           : std::vector<TColor>(kPictureWidth * kPictureHeight, v.fill));
  }
  ExpectViews(x, enlarged, scale, expected);

  // Each button, in order, runs its pass into its view.
  const Pass passes[] = {Pass::Horizontal, Pass::Vertical, Pass::Combined};
  for (std::size_t k = 0; k < std::size(kButtons); ++k) {
    const mainwindow::ButtonSetting& b = kButtons[k];
    SCOPED_TRACE(b.name);
    x.Output("xdotool mousemove --window " + window.Id() + " " +
             std::to_string((b.box.left + b.box.width / 2) * scale) + " " +
             std::to_string((b.box.top + b.box.height / 2) * scale) + " click 1");
    const std::size_t view = static_cast<std::size_t>(&mainwindow::View(b.view) - kViews);
    expected[view] = oracle::Expected(passes[k], photo, kViews[view].fill);
    ExpectViews(x, enlarged, scale, expected);
  }
  ExpectCleanClose(*program, [&] { window.AskToClose(); });
}

// The class the desktop entry says the program's windows have.
std::string StartupWMClass() {
  std::ifstream entry(EDGEMAPS_DESKTOP_ENTRY);
  const std::string key = "StartupWMClass=";
  for (std::string line; std::getline(entry, line);) {
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  }
  return "";
}

// A state the window manager is asked for, through the requests its title-bar buttons make; each
// command is followed by the window's id.
struct StateCase {
  const char* name;
  std::string ask;
  std::string restore;
  std::vector<std::string> netStates;
  std::optional<PixelRect> frame;  // the outer frame in that state, for a state that shows one
};

bool HasStates(const XWindow& window, const std::vector<std::string>& wanted) {
  const std::vector<std::string> states = window.States();
  return std::all_of(wanted.begin(), wanted.end(), [&](const std::string& s) {
    return std::find(states.begin(), states.end(), s) != states.end();
  });
}

// With a window manager, the stored geometry is the outer frame's: the client area is the frame
// less the margins the manager reports, which it does only once the window is mapped. A state
// the manager is asked for holds, and restoring gives back the stored frame exactly.
TEST(RealWindowManaged, TheFrameStandsAndTheManagersStatesHold) {
  REQUIRE_TOOLS("Xvfb", "openbox", "wmctrl", "xdotool");
  const PixelRect wholeScreen{0, 0, 1400, 1000};
  const XServer x(wholeScreen.width, wholeScreen.height);
  const auto manager = x.StartWindowManager();
  const ScratchDir scratch;
  const auto program =
      x.Start(xharness::BuiltProgram(EDGEMAPS_PROGRAM),
              {"QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + scratch.PrivateDir("runtime")});
  // Until the manager takes the window, the window is its own frame, at the stored place.
  XWindow window(x.Display(), "Form1", std::chrono::seconds(30), program.get(),
                 xharness::WindowManager::Expected);
  const auto quiet = [&] {
    return window.WaitForQuiet(std::chrono::milliseconds(500), std::chrono::seconds(3));
  };
  xharness::WaitUntil([&] { return window.OuterFrame() == kFrame; }, std::chrono::seconds(5));
  ASSERT_TRUE(quiet());
  EXPECT_GT(window.OuterFrame().height, window.ClientArea().height)
      << "the window manager reports a frame";
  ASSERT_EQ(window.OuterFrame(), kFrame);
  EXPECT_EQ(window.Class().second, StartupWMClass()) << "the desktop entry is found by the class";

  const StateCase states[] = {
      {"maximised",
       "wmctrl -b add,maximized_vert,maximized_horz -i -r ",
       "wmctrl -b remove,maximized_vert,maximized_horz -i -r ",
       {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"},
       wholeScreen},
      {"full screen",
       "wmctrl -b add,fullscreen -i -r ",
       "wmctrl -b remove,fullscreen -i -r ",
       {"_NET_WM_STATE_FULLSCREEN"},
       wholeScreen},
      {"minimised", "xdotool windowminimize ", "wmctrl -i -a ", {"_NET_WM_STATE_HIDDEN"}, {}}};
  for (int round = 1; round <= 3; ++round) {
    for (const StateCase& state : states) {
      SCOPED_TRACE(std::string(state.name) + ", round " + std::to_string(round));
      x.Output(state.ask + window.Id());
      EXPECT_TRUE(quiet()) << "the frame keeps changing";
      EXPECT_TRUE(HasStates(window, state.netStates));
      if (state.frame) {
        EXPECT_EQ(window.OuterFrame(), *state.frame);
      }

      x.Output(state.restore + window.Id());
      EXPECT_TRUE(quiet()) << "the frame keeps changing after the restore";
      EXPECT_TRUE(window.States().empty());
      EXPECT_EQ(window.OuterFrame(), kFrame) << "restored";
    }
  }

  // A size the user gives the window holds too, also when the frame's margins change after it, as
  // they do when the window is maximised and restored.
  x.Output("xdotool windowsize " + window.Id() + " 800 600");
  EXPECT_TRUE(quiet());
  EXPECT_EQ(window.ClientArea().width, 800);
  EXPECT_EQ(window.ClientArea().height, 600);
  x.Output(states[0].ask + window.Id());
  EXPECT_TRUE(quiet());
  x.Output(states[0].restore + window.Id());
  EXPECT_TRUE(quiet());
  EXPECT_EQ(window.ClientArea().width, 800) << "after a maximise and restore";
  EXPECT_EQ(window.ClientArea().height, 600) << "after a maximise and restore";

  ExpectCleanClose(*program, [&] { x.Output("wmctrl -i -c " + window.Id()); });
  (void)manager;
}

INSTANTIATE_TEST_SUITE_P(ScaleFactor, RealWindow, ::testing::Values(1, 2),
                         [](const auto& info) { return "Scale" + std::to_string(info.param); });

}  // namespace
