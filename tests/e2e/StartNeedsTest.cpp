// The real program started without something its start needs: a session bus that answers, a
// thread, memory, file descriptors, a screen deep enough to paint on, a usable scale factor. It
// never waits in silence: the window shows without the bus, with one line naming it; each of the
// others ends with one line saying which, and status 1. And a start held up by another client's
// server grab, which is no stall to cut short.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Screen.h"
#include "support/XHarness.h"
#include "support/XWindow.h"

// Last: its macros (None, Status) clash with the names of the headers above.
#include <X11/Xlib.h>

namespace {

using xharness::Launch;
using xharness::Process;
using xharness::ScratchDir;
using xharness::XServer;

// What the program's start reads, beside what a case sets.
const std::vector<std::string> kStartSettings = {
    "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
    "QT_SCALE_FACTOR", "SESSION_MANAGER", "AT_SPI_BUS_ADDRESS",
    "QT_PLUGIN_PATH",  "XAUTHORITY",      "DBUS_SESSION_BUS_ADDRESS"};

// The last line of `text`, with its end of line.
std::string LastLine(const std::string& text) {
  const auto end = text.find_last_of('\n', text.size() < 2 ? 0 : text.size() - 2);
  return end == std::string::npos ? text : text.substr(end + 1);
}

// A bus server that takes connections and never says a word: a socket that listens and is never
// read, so a client's connection is taken and its handshake waits unanswered.
class SilentBus {
 public:
  explicit SilentBus(const std::string& path) : path_(path) {
    socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(socket_, 16) != 0)
      throw std::runtime_error("cannot listen on " + path + ": " + std::strerror(errno));
  }
  SilentBus(const SilentBus&) = delete;
  SilentBus& operator=(const SilentBus&) = delete;
  ~SilentBus() {
    close(socket_);
    unlink(path_.c_str());
  }

 private:
  std::string path_;
  int socket_ = -1;
};

TEST(SilentSessionBus, TheWindowShowsWithoutScreenReadersAndOneLineNamesTheBus) {
  REQUIRE_TOOLS("Xvfb");
  const ScratchDir scratch;
  const SilentBus bus(scratch.File("bus"));
  const XServer x(1400, 1000);
  const std::string address = "unix:path=" + scratch.File("bus");
  Launch launch{xharness::BuiltProgram(EDGEMAPS_PROGRAM),
                {"DISPLAY=" + x.Display(), "XDG_RUNTIME_DIR=" + scratch.PrivateDir("runtime"),
                 "DBUS_SESSION_BUS_ADDRESS=" + address},
                kStartSettings};
  Process run(launch);
  // Without the program's own look at the bus, the toolkit waits for it for ever before it shows.
  const auto status = xharness::CloseWhenShown(x.Display(), "Form1", run, std::chrono::seconds(20));
  ASSERT_TRUE(status.has_value()) << "still running 20 s after the window was closed";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(run.Errors(), "edgemaps: the session bus " + address +
                              " does not answer; the window shows without screen-reader support\n");
}

// A start under a limit, set by prlimit(1) for the program alone.
struct LimitCase {
  const char* name;
  std::vector<std::string> limit;  // prlimit's options
  // The program's last line, all but "edgemaps: "; {limit} is the address space's limit.
  const char* line;
  bool asAnotherUser = false;  // a user's process limit does not bind root
  bool addressSpace = false;   // the address space's limit, which a sanitizer's runtime outgrows
};

void PrintTo(const LimitCase& c, std::ostream* out) {
  *out << c.name;
}

const LimitCase kLimitCases[] = {
    // Two processes and threads: no thread starts beside the program's own.
    {"TwoProcesses",
     {"--nproc=2"},
     "cannot start a thread: this user may have only 2 processes and threads at once (ulimit "
     "-u), and has that many; raise the limit",
     true},
    // Too little address space for a thread's stack, a library, or a picture, by turns.
    {"AddressSpaceOf82000KiB",
     {"--as=83968000"},
     "(ulimit -v limits the address space to 82000 KiB); raise the limit",
     false,
     true},
    {"AddressSpaceOf92000KiB",
     {"--as=94208000"},
     "(ulimit -v limits the address space to 92000 KiB); raise the limit",
     false,
     true},
    {"AddressSpaceOf100000KiB",
     {"--as=102400000"},
     "(ulimit -v limits the address space to 100000 KiB); raise the limit",
     false,
     true},
    {"SixFileDescriptors",
     {"--nofile=6"},
     "only 6 file descriptors may be open (ulimit -n), and the program needs 32; raise the limit"},
};

class StartUnderALimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(StartUnderALimit, SaysWhichInOneLineAndExitsWithStatusOne) {
  REQUIRE_TOOLS("Xvfb", "prlimit", "setpriv");
  const LimitCase& c = GetParam();
#ifdef EDGEMAPS_SANITIZED
  if (c.addressSpace) GTEST_SKIP() << "a sanitizer's runtime reserves more address space";
#endif
  std::vector<std::string> program = xharness::BuiltProgram(EDGEMAPS_PROGRAM);
  if (program.size() > 1) GTEST_SKIP() << "the emulator's own threads, memory and files count too";
  const XServer x(1400, 1000);
  std::vector<std::string> argv;
  std::optional<xharness::ScratchDir> copy;
  if (c.asAnotherUser && geteuid() == 0) {
    // As root the limit would not bind: the program runs as nobody, from a copy in a folder open to
    // every user, since the build may lie where nobody cannot reach it (as under /root).
    namespace fs = std::filesystem;
    copy.emplace();
    const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(copy->Path(), open);
    fs::copy_file(program.back(), copy->File("edgemaps"));
    fs::permissions(copy->File("edgemaps"), open);
    program.back() = copy->File("edgemaps");
    argv = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
  }
  argv.push_back("prlimit");
  argv.insert(argv.end(), c.limit.begin(), c.limit.end());
  argv.push_back("--");
  argv.insert(argv.end(), program.begin(), program.end());
  Process run(Launch{argv, {"DISPLAY=" + x.Display()}, kStartSettings});
  const auto status = run.WaitForExit(std::chrono::seconds(30));
  ASSERT_TRUE(status.has_value()) << "still running after 30 s; said: " << run.Errors();
  EXPECT_EQ(*status, 1) << run.Errors();
  const std::string last = LastLine(run.Errors());
  if (c.addressSpace) {
    // Which of the three the address space runs short of first varies with where the system
    // puts the libraries; the line names the limit whichever it is.
    EXPECT_EQ(last.rfind("edgemaps: ", 0), 0u) << run.Errors();
    const std::string end = std::string(c.line) + "\n";
    EXPECT_EQ(last.substr(last.size() - std::min(last.size(), end.size())), end) << run.Errors();
  } else {
    EXPECT_EQ(last, "edgemaps: " + std::string(c.line) + "\n") << run.Errors();
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, StartUnderALimit, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An X server of 8 bits per pixel, a palette of 256 colours, which the toolkit cannot paint on.
TEST(EightBitScreen, IsNamedWithTheLeastDepthAndTheProgramExitsWithStatusOne) {
  REQUIRE_TOOLS("Xvfb");
  const XServer x(1400, 1000, "", 8);
  const std::string& display = x.Display();
  const ScratchDir scratch;
  Process run(Launch{xharness::BuiltProgram(EDGEMAPS_PROGRAM),
                     {"DISPLAY=" + display, "XDG_RUNTIME_DIR=" + scratch.PrivateDir("runtime")},
                     kStartSettings});
  const auto status = run.WaitForExit(std::chrono::seconds(30));
  ASSERT_TRUE(status.has_value()) << "still running after 30 s";
  EXPECT_EQ(*status, 1);
  EXPECT_EQ(run.Errors(), "edgemaps: the X screen " + display +
                              " has 8 bits per pixel, and the program needs at least 15; start "
                              "the X server with a deeper screen, such as Xvfb -screen 0 "
                              "1400x1000x24\n");
}

// Another client holds the server for longer than the start's patience: the start waits for
// it, as a desktop's own grabs ask, and then the window shows. What the toolkit said before the
// wait (here of a Wayland socket that is not there) passes on once the patience is over, once.
TEST(ServerGrab, HeldLongerThanTheStartsPatienceIsWaitedForAndThenTheWindowShows) {
  REQUIRE_TOOLS("Xvfb");
  const ScratchDir scratch;
  const XServer x(1400, 1000);
  Display* grabber = XOpenDisplay(x.Display().c_str());
  ASSERT_NE(grabber, nullptr);
  XGrabServer(grabber);
  XSync(grabber, False);
  Process run(Launch{xharness::BuiltProgram(EDGEMAPS_PROGRAM),
                     {"DISPLAY=" + x.Display(), "XDG_RUNTIME_DIR=" + scratch.PrivateDir("runtime"),
                      "WAYLAND_DISPLAY=nosuch"},
                     kStartSettings});
  const std::string said =
      "Failed to create wl_display (No such file or directory)\n"
      "qt.qpa.plugin: Could not load the Qt platform plugin \"wayland\" in \"\" even though it "
      "was found.\n";
  // The start's patience is 10 s (kStallPatience); a watch that ended the start would end it here.
  EXPECT_FALSE(run.WaitForExit(std::chrono::seconds(12)).has_value()) << run.Errors();
  EXPECT_EQ(run.Errors(), said) << "what the stalled start held";
  XUngrabServer(grabber);
  XCloseDisplay(grabber);
  const auto status = xharness::CloseWhenShown(x.Display(), "Form1", run, std::chrono::seconds(20));
  ASSERT_TRUE(status.has_value()) << "still running 20 s after the window was closed";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(run.Errors(), said);
}

class NonsenseScaleFactor : public ::testing::TestWithParam<const char*> {};

TEST_P(NonsenseScaleFactor, IsNamedAndTheProgramExitsWithStatusOne) {
  REQUIRE_TOOLS("Xvfb");
  const ScratchDir scratch;
  const XServer x(1400, 1000);
  const std::string factor = GetParam();
  Launch launch{xharness::BuiltProgram(EDGEMAPS_PROGRAM),
                {"DISPLAY=" + x.Display(), "XDG_RUNTIME_DIR=" + scratch.PrivateDir("runtime"),
                 "QT_SCALE_FACTOR=" + factor},
                kStartSettings};
  Process run(launch);
  const auto status = run.WaitForExit(std::chrono::seconds(30));
  ASSERT_TRUE(status.has_value()) << "still running after 30 s";
  EXPECT_EQ(*status, 1);
  EXPECT_EQ(run.Errors(), "edgemaps: QT_SCALE_FACTOR=" + factor +
                              " is not a scale factor: give a number from 0.25 to 8, or unset "
                              "it\n");
}

// 0 and 1e9 show no window and say nothing; -1 asks for a window 65376 pixels wide.
INSTANTIATE_TEST_SUITE_P(Values, NonsenseScaleFactor,
                         ::testing::Values("0", "1e9", "-1", "nonsense"), [](const auto& info) {
                           const std::string value = info.param;
                           return value == "-1"    ? std::string("MinusOne")
                                  : value == "1e9" ? std::string("OneE9")
                                  : value == "0"   ? std::string("Zero")
                                                   : std::string("Nonsense");
                         });

}  // namespace
