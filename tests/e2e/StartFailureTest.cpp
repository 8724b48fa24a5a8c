// The real program with no usable display, in each of the ways a person meets that: one line on
// standard error saying what was tried and what to do, exit status 1, never the toolkit's abort.
// And a start that succeeds: what was said meanwhile is passed on, once and as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Screen.h"
#include "support/XHarness.h"
#include "support/XWindow.h"

namespace {

using xharness::Launch;
using xharness::Process;
using xharness::ScratchDir;
using xharness::XServer;

// Everything that tells the toolkit where to show a window; each case sets its own.
const std::vector<std::string> kDisplaySettings = {
    "DISPLAY",         "WAYLAND_DISPLAY",  "XAUTHORITY",    "QT_QPA_PLATFORM",
    "XDG_RUNTIME_DIR", "XDG_SESSION_TYPE", "QT_PLUGIN_PATH"};

// In a case's settings and expected line: {x} is a running X server that wants a cookie, {free}
// a display no server holds, {runtime} a runtime directory of the test's own, {scratch} a
// directory for files, {program} the program's real path.
struct FailureCase {
  const char* name;
  std::vector<std::string> settings;
  const char* expected;
  // The toolkit's own list of platform plugins ends the line.
  bool pluginsFollow = false;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

const char kHint[] =
    "on a machine without a display, run it under xvfb-run: xvfb-run -s \"-screen 0 "
    "1400x1000x24\" {program}";

const FailureCase kCases[] = {
    {"NoDisplayAtAll",
     {"XDG_RUNTIME_DIR={runtime}"},
     "no display to show the window on: neither WAYLAND_DISPLAY nor DISPLAY is set; start it "
     "from within your desktop session, or {hint}"},
    {"XServerNotRunning",
     {"DISPLAY={free}", "XDG_RUNTIME_DIR={runtime}"},
     "cannot open the X display {free}; check that DISPLAY names a running X server, or {hint}"},
    {"NoCookieFile",
     {"DISPLAY={x}", "XAUTHORITY={scratch}/absent", "XDG_RUNTIME_DIR={runtime}"},
     "cannot open the X display {x}: Authorization required, but no authorization protocol "
     "specified; check that XAUTHORITY names the display's cookie file "
     "(XAUTHORITY={scratch}/absent), or {hint}"},
    {"WrongCookie",
     {"DISPLAY={x}", "XAUTHORITY={scratch}/wrong", "XDG_RUNTIME_DIR={runtime}"},
     "cannot open the X display {x}: Invalid MIT-MAGIC-COOKIE-1 key; check that XAUTHORITY names "
     "the display's cookie file (XAUTHORITY={scratch}/wrong), or {hint}"},
    {"NoSuchPlatformPlugin",
     {"QT_QPA_PLATFORM=nosuch", "DISPLAY={x}", "XAUTHORITY={scratch}/right",
      "XDG_RUNTIME_DIR={runtime}"},
     "the toolkit has no platform plugin \"nosuch\" (QT_QPA_PLATFORM=nosuch); unset "
     "QT_QPA_PLATFORM, or set it to one of: ",
     true},
    {"FramebufferThatCannotBeOpened",
     {"QT_QPA_PLATFORM=linuxfb:fb={scratch}/fb0", "XDG_RUNTIME_DIR={runtime}"},
     "the window toolkit could not start (Cannot create window: no screens available; "
     "QT_QPA_PLATFORM=linuxfb:fb={scratch}/fb0); on a machine without a display, run it under "
     "xvfb-run: xvfb-run -s \"-screen 0 1400x1000x24\" {program}"},
    {"WaylandSessionWithoutCompositor",
     {"WAYLAND_DISPLAY=nosuch", "XDG_RUNTIME_DIR={runtime}"},
     "cannot connect to the Wayland compositor \"nosuch\" (No such file or directory); no X "
     "display (DISPLAY is not set); check that WAYLAND_DISPLAY names a running compositor "
     "(XDG_RUNTIME_DIR={runtime}), or {hint}"},
    {"WaylandPlatformWithoutCompositor",
     {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=nosuch", "XDG_RUNTIME_DIR={runtime}"},
     "cannot connect to the Wayland compositor \"nosuch\" (No such file or directory); check "
     "that WAYLAND_DISPLAY names a running compositor (XDG_RUNTIME_DIR={runtime}), or {hint}"},
    // An X display beside it, which the toolkit does not try when Wayland is asked for.
    {"WaylandPlatformWithoutWaylandDisplay",
     {"QT_QPA_PLATFORM=wayland", "DISPLAY={x}", "XAUTHORITY={scratch}/right",
      "XDG_RUNTIME_DIR={runtime}"},
     "cannot connect to the Wayland compositor \"wayland-0\" (No such file or directory); check "
     "that WAYLAND_DISPLAY names a running compositor (WAYLAND_DISPLAY is not set, "
     "XDG_RUNTIME_DIR={runtime}), or {hint}"},
};

std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& by) {
  for (const auto& [from, to] : by) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
  return text;
}

class StartFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StartFailure, SaysWhatWasTriedInOneLineAndExitsWithStatusOne) {
  REQUIRE_TOOLS("Xvfb", "xauth");
  const FailureCase& c = GetParam();
  const ScratchDir scratch;
  const std::string runtime = scratch.PrivateDir("runtime");
  // The server takes the cookie in "right"; "wrong" holds another.
  const std::string right = scratch.File("right");
  const std::string wrong = scratch.File("wrong");
  const auto addCookie = [](const std::string& file, const std::string& display,
                            const std::string& cookie) {
    const std::string command =
        "xauth -q -f " + file + " add " + display + " . " + cookie + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  };
  addCookie(right, ":0", "00112233445566778899aabbccddeeff");
  const XServer x(640, 480, right);
  const xharness::UnusedDisplay unused;
  addCookie(right, x.Display(), "00112233445566778899aabbccddeeff");
  addCookie(wrong, x.Display(), "ffeeddccbbaa99887766554433221100");

  const std::string program = std::filesystem::canonical(EDGEMAPS_PROGRAM).string();
  const std::vector<std::pair<std::string, std::string>> values = {
      {"{hint}", kHint},      {"{program}", program},
      {"{x}", x.Display()},   {"{free}", unused.Display()},
      {"{runtime}", runtime}, {"{scratch}", scratch.Path()}};
  Launch launch{xharness::BuiltProgram(EDGEMAPS_PROGRAM), {}, kDisplaySettings};
  for (const std::string& setting : c.settings) launch.set.push_back(Replaced(setting, values));

  Process run(launch);
  const auto status = run.WaitForExit(std::chrono::seconds(20));
  ASSERT_TRUE(status.has_value()) << "still running after 20 s";
  EXPECT_EQ(*status, 1);
  const std::string said = run.Errors();
  const std::string expected = "edgemaps: " + Replaced(c.expected, values);
  if (c.pluginsFollow) {
    ASSERT_EQ(said.substr(0, expected.size()), expected) << said;
    const std::string plugins = said.substr(expected.size());
    EXPECT_EQ(plugins.find('\n'), plugins.size() - 1) << "one line: " << said;
    const std::string names = ", " + plugins.substr(0, plugins.size() - 1) + ",";
    for (const char* plugin : {"xcb", "wayland"}) {
      EXPECT_NE(names.find(std::string(", ") + plugin + ","), std::string::npos)
          << plugin << " in " << plugins;
    }
  } else {
    EXPECT_EQ(said, expected + "\n");
  }
  EXPECT_EQ(run.Output(), "");
}

INSTANTIATE_TEST_SUITE_P(NoUsableDisplay, StartFailure, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The display a case names as unused stays so while the case runs, whatever servers start
// meanwhile: without the hold, the next Xvfb would take it, the lowest number free.
TEST(UnusedDisplay, NoServerStartedMeanwhileTakesItAndAClientIsRefused) {
  REQUIRE_TOOLS("Xvfb", "xdpyinfo");
  const xharness::UnusedDisplay unused;
  const XServer x(64, 64);
  EXPECT_NE(x.Display(), unused.Display());
  const std::string probe = "xdpyinfo -display " + unused.Display() + " >/dev/null 2>&1";
  EXPECT_NE(std::system(probe.c_str()), 0) << "a client got through to " << unused.Display();
}

// A start that succeeds beside what the toolkit and the system libraries say meanwhile.
struct SuccessCase {
  const char* name;
  std::vector<std::string> settings;
  // All the program writes to standard error, in order, from its start to its close.
  const char* said;
};

void PrintTo(const SuccessCase& c, std::ostream* out) {
  *out << c.name;
}

const SuccessCase kSuccessCases[] = {
    // The session library writes its complaint straight to standard error, and then the toolkit
    // warns: both while the application object is made.
    {"ASessionManagerAddressThatCannotBeRead",
     {"SESSION_MANAGER=garbage"},
     "_IceTransOpen: Unable to Parse address garbage\n"
     "Qt: Session management error: Could not open network socket\n"},
    // The toolkit tries Wayland first and warns, in a category of its own too, then opens the
    // window on the X display.
    {"AWaylandSocketThatIsNotThere",
     {"WAYLAND_DISPLAY=nosuch"},
     "Failed to create wl_display (No such file or directory)\n"
     "qt.qpa.plugin: Could not load the Qt platform plugin \"wayland\" in \"\" even though it was "
     "found.\n"},
};

class StartMessages : public ::testing::TestWithParam<SuccessCase> {};

TEST_P(StartMessages, ArePassedOnOnceAsTheyCameWhenTheWindowShows) {
  REQUIRE_TOOLS("Xvfb");
  const SuccessCase& c = GetParam();
  const ScratchDir scratch;
  const XServer x(1400, 1000);
  Launch launch{xharness::BuiltProgram(EDGEMAPS_PROGRAM),
                {"DISPLAY=" + x.Display(), "XDG_RUNTIME_DIR=" + scratch.PrivateDir("runtime")},
                kDisplaySettings};
  launch.set.insert(launch.set.end(), c.settings.begin(), c.settings.end());
  // A session manager of the desktop the tests run in would have its say too.
  launch.unset.push_back("SESSION_MANAGER");
  Process run(launch);
  const auto status = xharness::CloseWhenShown(x.Display(), "Form1", run, std::chrono::seconds(20));
  ASSERT_TRUE(status.has_value()) << "still running 20 s after the window was closed";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(run.Errors(), c.said);
  EXPECT_EQ(run.Output(), "");
}

INSTANTIATE_TEST_SUITE_P(SuccessfulStart, StartMessages, ::testing::ValuesIn(kSuccessCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
