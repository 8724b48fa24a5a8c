// The harness counts a window manager as ready once it has framed a window of the harness's own.
// openbox claims the screen, then loads its theme, and only then reads its requests; a window
// mapped in that gap waits for some other event to reach openbox. Its theme load is made slow
// here by a font rescan: the font folders seen through many links, with an empty cache of the
// test's own, as on a machine whose font caches are stale.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Screen.h"
#include "support/OwnWindow.h"
#include "support/XHarness.h"

namespace {

using xharness::OwnWindow;
using xharness::ScratchDir;
using xharness::XServer;

struct ManagerCase {
  const char* name;
  // How many times the machine's font folders are seen, each to be scanned anew; none leaves
  // fontconfig as the machine has it.
  int fontFolderCopies;
};

void PrintTo(const ManagerCase& c, std::ostream* out) {
  *out << c.name;
}

// FONTCONFIG_FILE for a configuration that sees the machine's fonts `copies` times over and
// keeps its caches in `scratch`, where none is yet.
std::string SlowFontConfiguration(const ScratchDir& scratch, int copies) {
  const std::filesystem::path folders = scratch.File("fonts");
  std::filesystem::create_directory(folders);
  for (int k = 0; k < copies; ++k) {
    std::filesystem::create_directory_symlink("/usr/share/fonts",
                                              folders / ("copy" + std::to_string(k)));
  }
  const std::string file = scratch.File("fonts.conf");
  std::ofstream(file) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                      << "<fontconfig>\n"
                      << "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                      << "  <dir>" << folders.string() << "</dir>\n"
                      << "  <cachedir>" << scratch.File("cache") << "</cachedir>\n"
                      << "</fontconfig>\n";
  return "FONTCONFIG_FILE=" + file;
}

const ManagerCase kCases[] = {
    {"AtTheMachinesPace", 0},
    {"SlowToLoadItsTheme", 20},
};

class WindowManagerReady : public ::testing::TestWithParam<ManagerCase> {};

// A window mapped as soon as the harness says the manager is ready is framed, with nothing else
// happening on the display: no later event would make openbox read a request it left unread.
TEST_P(WindowManagerReady, AWindowMappedRightAfterIsFramedWithNoOtherEvent) {
  REQUIRE_TOOLS("Xvfb", "openbox");
  const ManagerCase& c = GetParam();
  const ScratchDir scratch;
  const XServer x(640, 480);
  std::vector<std::string> environment;
  if (c.fontFolderCopies > 0) {
    environment.push_back(SlowFontConfiguration(scratch, c.fontFolderCopies));
  }
  const auto manager = x.StartWindowManager(environment);
  const OwnWindow window(x.Display(), "mapped right after");
  window.Map();
  // Only looks, which reach no other client.
  EXPECT_TRUE(xharness::WaitUntil([&] { return window.Framed(); }, std::chrono::seconds(10)))
      << "openbox never framed a window mapped right after it counted as ready; it said: "
      << manager->Errors();
}

INSTANTIATE_TEST_SUITE_P(Openbox, WindowManagerReady, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
