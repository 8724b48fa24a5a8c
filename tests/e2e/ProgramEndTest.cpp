// The real program ended from outside while its window shows: its display lost under it (the X
// server or the Wayland compositor goes away, as when the session ends), or a signal. However it
// ends, it never crashes: the status says how it ended, and a lost display is said in one line.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Compositor.h"
#include "Screen.h"
#include "support/ImageColours.h"
#include "support/MainWindowSettings.h"
#include "support/Pictures.h"
#include "support/XHarness.h"
#include "support/XWindow.h"

namespace {

using xharness::Launch;
using xharness::Process;
using xharness::ScratchDir;
using xharness::XServer;
using xharness::XWindow;

enum class Desktop { X, XWithWindowManager, Wayland };

struct EndCase {
  const char* name;
  Desktop desktop;
  int signal;  // what ends the program, or 0 when its display goes away
  int status;
  // The start of the toolkit's one line, or nothing when the program says nothing at all.
  const char* said;
  // Two of the toolkit's threads may find a lost Wayland connection at once, each to say so, in
  // about half of the ends: ten ends leave a repeated line unseen once in a thousand runs.
  int rounds = 1;
};

void PrintTo(const EndCase& c, std::ostream* out) {
  *out << c.name;
}

const EndCase kCases[] = {
    {"XServerGoes", Desktop::X, 0, 1, "The X11 connection broke"},
    {"XServerGoesUnderAWindowManager", Desktop::XWithWindowManager, 0, 1,
     "The X11 connection broke"},
    {"CompositorGoes", Desktop::Wayland, 0, 1, "The Wayland connection broke", 10},
    {"Terminated", Desktop::X, SIGTERM, 128 + SIGTERM, nullptr},
    {"Interrupted", Desktop::X, SIGINT, 128 + SIGINT, nullptr},
};

// The lines the program wrote itself: not the Wayland protocol it was asked to print
// (WAYLAND_DEBUG), nor the X library's own report of a broken connection ("X connection to :N
// broken ..." or "XIO:  fatal IO error ...", whose second line is indented).
std::vector<std::string> OwnLines(const std::string& errors) {
  std::vector<std::string> lines;
  std::istringstream in(errors);
  bool inXlibReport = false;
  for (std::string line; std::getline(in, line);) {
    const bool continues = inXlibReport && line.rfind(' ', 0) == 0;
    inXlibReport = line.rfind("XIO:", 0) == 0 || line.rfind("X connection to ", 0) == 0;
    if (!inXlibReport && !continues && line.rfind('[', 0) != 0) lines.push_back(line);
  }
  return lines;
}

// Starts the program on a desktop of its own, waits for its window and ends it as `c` says.
void StartAndEnd(const EndCase& c) {
  const ScratchDir scratch;
  std::optional<XServer> x;
  std::unique_ptr<Process> manager;
  std::optional<Compositor> compositor;
  std::unique_ptr<Process> program;
  if (c.desktop == Desktop::Wayland) {
    REQUIRE_TOOLS("weston");
    if (const auto why = Compositor::Unreachable()) GTEST_SKIP() << *why;
    compositor.emplace(scratch);
    // No X display: the toolkit chooses Wayland itself. The protocol shows when the window does.
    std::vector<std::string> settings = compositor->ClientSettings();
    settings.push_back("WAYLAND_DEBUG=1");
    program = std::make_unique<Process>(
        Launch{xharness::BuiltProgram(EDGEMAPS_PROGRAM), settings, {"DISPLAY", "QT_QPA_PLATFORM"}});
    ASSERT_TRUE(xharness::WaitUntil(
        [&] { return program->Errors().find(".attach(wl_buffer@") != std::string::npos; },
        std::chrono::seconds(30)))
        << "no frame was ever shown: " << program->Errors();
  } else {
    REQUIRE_TOOLS("Xvfb", "import");
    if (c.desktop == Desktop::XWithWindowManager) REQUIRE_TOOLS("openbox");
    x.emplace(1400, 1000);
    if (c.desktop == Desktop::XWithWindowManager) manager = x->StartWindowManager();
    program = x->Start(xharness::BuiltProgram(EDGEMAPS_PROGRAM),
                       {"QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + scratch.PrivateDir("runtime")});
    // The test's own connection goes before the server does.
    const XWindow window(
        x->Display(), "Form1", std::chrono::seconds(30), program.get(),
        manager ? xharness::WindowManager::Expected : xharness::WindowManager::Absent);
    // Its first frame drawn, as the Wayland case waits for: a server gone in the middle of a
    // paint leaves the toolkit more to say (a shared-memory image it could not make), which a
    // slow or emulated processor shows.
    const PixelRect& photograph = mainwindow::View("Image1").box;
    const std::uint8_t corner = testsupport::Photograph().levels[0];
    ASSERT_TRUE(xharness::WaitUntil(
        [&] {
          const PixelRect client = window.ClientArea();
          const QImage shot = screen::Decoded(x->Output("import -window root png:-"));
          return testsupport::Colours(shot, QRect(client.left + photograph.left,
                                                  client.top + photograph.top, 1, 1)) ==
                 std::vector<TColor>{RGB(corner, corner, corner)};
        },
        std::chrono::seconds(30)))
        << "the photograph's first pixel never showed";
  }

  if (c.signal != 0) {
    program->Signal(c.signal);
  } else if (x) {
    x->Stop();
  } else {
    compositor->Stop();
  }
  const auto status = program->WaitForExit(std::chrono::seconds(20));
  ASSERT_TRUE(status.has_value()) << "still running 20 s later";
  EXPECT_EQ(*status, c.status) << program->Errors();
  const std::vector<std::string> said = OwnLines(program->Errors());
  std::string lines;
  for (const std::string& line : said) lines += line + "\n";
  if (c.said == nullptr) {
    EXPECT_TRUE(said.empty()) << lines;
  } else {
    ASSERT_EQ(said.size(), 1u) << lines;
    EXPECT_EQ(said[0].rfind(c.said, 0), 0u) << said[0];
  }
  EXPECT_EQ(program->Output(), "");
}

class ProgramEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(ProgramEnd, EndsWithoutACrashAndSaysOnceThatItsDisplayWent) {
  const EndCase& c = GetParam();
  for (int round = 1; round <= c.rounds && !HasFailure() && !IsSkipped(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    StartAndEnd(c);
  }
}

INSTANTIATE_TEST_SUITE_P(WhileTheWindowShows, ProgramEnd, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
