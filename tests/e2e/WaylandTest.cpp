// The real program on a real Wayland compositor and no X server: Debian's headless weston,
// started by the test with a runtime directory of its own. Headless weston has no input
// devices, so the test presses Button3 and scrolls through the accessibility bus; it places
// windows itself, so the test finds the combined map in the screenshot by its content.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "AccessibilityProbe.h"
#include "Compositor.h"
#include "Screen.h"
#include "support/MainWindowSettings.h"
#include "support/Oracle.h"
#include "support/Pictures.h"
#include "support/XHarness.h"

namespace {

using xharness::ScratchDir;

// The compositor's whole output, through weston-screenshooter, which writes a file into its
// working directory: a directory of this shot's own.
QImage Screenshot(const ScratchDir& scratch, const Compositor& compositor, int number) {
  const std::string dir = scratch.PrivateDir("shot-" + std::to_string(number));
  std::string command = "cd " + dir + " &&";
  for (const std::string& setting : compositor.ClientSettings()) command += " " + setting;
  command += " timeout 10 weston-screenshooter >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return QImage();
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream file(entry.path(), std::ios::binary);
    return screen::Decoded(
        std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
  }
  return QImage();
}

// The desktop entry's id, from its file's name: the app id a compositor looks the entry up by.
std::string DesktopEntryId() {
  return std::filesystem::path(EDGEMAPS_DESKTOP_ENTRY).stem().string();
}

TEST(Wayland, OpensNativelyWithItsSizeTitleAndAppIdAndShowsTheCombinedMap) {
  std::vector<std::string> tools = AccessibilityProbe::kTools;
  tools.insert(tools.end(), {"weston", "weston-screenshooter"});
  for (const std::string& tool : tools) REQUIRE_TOOLS(tool);
  if (const auto why = Compositor::Unreachable()) GTEST_SKIP() << *why;
  const ScratchDir scratch;
  const Compositor compositor(scratch);

  // No DISPLAY, no platform asked for: the toolkit chooses Wayland itself.
  std::vector<std::string> settings = compositor.ClientSettings();
  settings.push_back("WAYLAND_DEBUG=1");
  AccessibilityProbe probe(scratch, settings);
  ASSERT_TRUE(probe.WaitForPress(std::chrono::seconds(60))) << probe.Transcript();

  const std::vector<TColor> combined = oracle::Expected(
      oracle::Pass::Combined, testsupport::Photograph(), mainwindow::View("Image4").fill);
  std::optional<QPoint> shown;
  int shots = 0;
  xharness::WaitUntil(
      [&] {
        shown = screen::Find(Screenshot(scratch, compositor, shots++), combined,
                             mainwindow::kPictureWidth);
        return shown.has_value();
      },
      std::chrono::seconds(10));
  EXPECT_TRUE(shown.has_value()) << "the combined map, whole and exact, on the screen";

  probe.StopProgram();
  const auto end = probe.WaitForEnd(std::chrono::seconds(30));
  ASSERT_TRUE(end.has_value()) << probe.Transcript();
  // What the program told the compositor about its window.
  const std::string& protocol = end->errors;
  EXPECT_NE(protocol.find(".set_title(\"Form1\")"), std::string::npos);
  EXPECT_NE(protocol.find(".set_app_id(\"" + DesktopEntryId() + "\")"), std::string::npos);
  // The size holds: from the first frame on, every geometry the window gives itself is
  // 696 x 480. Before it the window may still be settling: the decoration's margins can arrive
  // with the first configure, after a first geometry that counts them in.
  const std::string geometry = ".set_window_geometry(";
  const auto firstFrame = protocol.find(".attach(wl_buffer@");
  ASSERT_NE(firstFrame, std::string::npos) << "no frame was ever shown";
  int geometries = 0;
  for (auto at = protocol.rfind(geometry, firstFrame); at != std::string::npos;
       at = protocol.find(geometry, at + 1), ++geometries) {
    EXPECT_EQ(protocol.substr(at + geometry.size(), 15), "0, 0, 696, 480)");
  }
  EXPECT_GE(geometries, 1) << "no geometry before the first frame";
  EXPECT_EQ(protocol.find("xcb"), std::string::npos) << "no X11 on the way";
}

}  // namespace
