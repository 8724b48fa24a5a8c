// The real program as a screen reader meets it: through the accessibility bus, from outside its
// process, under Xvfb. The tree has the window as a frame named by its title, the four views as
// named images and the three buttons; a press on Button3 through the bus puts the combined map on
// the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "AccessibilityProbe.h"
#include "Screen.h"
#include "support/MainWindowSettings.h"
#include "support/Oracle.h"
#include "support/Pictures.h"
#include "support/XHarness.h"
#include "support/XWindow.h"

namespace {

using xharness::ScratchDir;
using xharness::XServer;
using xharness::XWindow;

// The window and its controls as the bus must show them: role, name and actions.
std::vector<std::string> Controls() {
  std::vector<std::string> controls{std::string("frame|") + mainwindow::kCaption + "|"};
  for (const auto& v : mainwindow::kViews) controls.push_back(std::string("image|") + v.name + "|");
  for (const auto& b : mainwindow::kButtons) {
    controls.push_back(std::string("push button|") + b.name + "|Press,SetFocus");
  }
  return controls;
}

TEST(Accessibility, TheBusShowsTheControlsAndAPressShowsTheCombinedMap) {
  std::vector<std::string> tools = AccessibilityProbe::kTools;
  tools.insert(tools.end(), {"Xvfb", "import"});
  for (const std::string& tool : tools) REQUIRE_TOOLS(tool);
  const XServer x(1400, 1000);
  const ScratchDir scratch;
  AccessibilityProbe probe(scratch, {"DISPLAY=" + x.Display(), "QT_QPA_PLATFORM=xcb",
                                     "XDG_RUNTIME_DIR=" + scratch.PrivateDir("runtime")});
  ASSERT_TRUE(probe.WaitForPress(std::chrono::seconds(60))) << probe.Transcript();

  const std::vector<std::string> objects = probe.Objects();
  const std::vector<std::string> controls = Controls();
  for (const std::string& control : controls) {
    EXPECT_EQ(std::count(objects.begin(), objects.end(), control), 1) << control;
  }
  for (const std::string& object : objects) {
    const bool named =
        object.find("|Image") != std::string::npos || object.find("|Button") != std::string::npos;
    EXPECT_TRUE(!named || std::find(controls.begin(), controls.end(), object) != controls.end())
        << object;
  }

  const std::vector<TColor> combined = oracle::Expected(
      oracle::Pass::Combined, testsupport::Photograph(), mainwindow::View("Image4").fill);
  std::optional<QPoint> shown;
  xharness::WaitUntil(
      [&] {
        shown = screen::Find(screen::Decoded(x.Output("import -window root png:-")), combined,
                             mainwindow::kPictureWidth);
        return shown.has_value();
      },
      std::chrono::seconds(10));
  EXPECT_TRUE(shown.has_value()) << "the combined map, whole and exact, on the screen";

  XWindow(x.Display(), "Form1", std::chrono::seconds(5)).AskToClose();
  const auto end = probe.WaitForEnd(std::chrono::seconds(30));
  ASSERT_TRUE(end.has_value()) << probe.Transcript();
  EXPECT_EQ(end->status, 0);
  EXPECT_EQ(end->errors, "");
}

}  // namespace
