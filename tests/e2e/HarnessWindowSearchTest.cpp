// A window test that finds no window to its liking says what it saw: each window of that title
// and how it stands (not mapped, mapped but not framed when a window manager is expected), or
// that there is none; and what the program that should show it said, and whether it still runs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Screen.h"
#include "support/OwnWindow.h"
#include "support/XHarness.h"
#include "support/XWindow.h"

namespace {

using xharness::OwnWindow;
using xharness::Process;
using xharness::WindowManager;
using xharness::XServer;
using xharness::XWindow;

enum class Shown { NoWindow, Unmapped, Mapped };

struct SearchCase {
  const char* name;
  Shown shown;
  WindowManager manager;
  // A shell command standing for the program that should show the window; none when empty.
  const char* program;
  // The failure's message, {display} standing for the display; empty when the window is found.
  const char* expected;
};

void PrintTo(const SearchCase& c, std::ostream* out) {
  *out << c.name;
}

const char kLeftAlone[] = " (a child of the root, not in _NET_CLIENT_LIST, no _NET_FRAME_EXTENTS)";

const SearchCase kCases[] = {
    {"NoneOfThatTitle", Shown::NoWindow, WindowManager::Absent, "",
     "no window titled Sought on {display}"},
    {"NoneAndTheProgramStillRuns", Shown::NoWindow, WindowManager::Absent,
     "echo starting >&2; exec sleep 60",
     "no window titled Sought on {display}; the program still runs, and said: \"starting\n\""},
    {"NoneAndTheProgramEnded", Shown::NoWindow, WindowManager::Absent, "echo gave up >&2; exit 3",
     "no window titled Sought on {display}; the program ended with status 3, and said: \"gave "
     "up\n\""},
    {"NeverMapped", Shown::Unmapped, WindowManager::Absent, "exec sleep 60",
     "the window titled Sought on {display} is not mapped{alone}; the program still runs, and "
     "said: \"\""},
    {"MappedButNotManaged", Shown::Mapped, WindowManager::Expected, "",
     "the window titled Sought on {display} is mapped but not framed by a window manager{alone}"},
    {"MappedAndNoManagerExpected", Shown::Mapped, WindowManager::Absent, "", ""},
};

std::string Expected(const SearchCase& c, const std::string& display) {
  std::string text = std::regex_replace(c.expected, std::regex("\\{display\\}"), display);
  return std::regex_replace(text, std::regex("\\{alone\\}"), kLeftAlone);
}

class WindowSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(WindowSearch, SaysWhatItSawWhenNoWindowWillDo) {
  REQUIRE_TOOLS("Xvfb");
  const SearchCase& c = GetParam();
  const XServer x(320, 240);
  std::unique_ptr<OwnWindow> window;
  if (c.shown != Shown::NoWindow) window = std::make_unique<OwnWindow>(x.Display(), "Sought");
  if (c.shown == Shown::Mapped) window->Map();
  std::unique_ptr<Process> program;
  // It has its say and, where it ends, ends well within the second the search waits.
  if (*c.program != '\0') program = x.Start({"sh", "-c", c.program});
  std::string failure;
  try {
    const XWindow found(x.Display(), "Sought", std::chrono::seconds(1), program.get(), c.manager);
  } catch (const std::runtime_error& e) {
    failure = e.what();
  }
  EXPECT_EQ(failure, Expected(c, x.Display()));
}

INSTANTIATE_TEST_SUITE_P(Harness, WindowSearch, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Windows made and destroyed all the while, as a program does at its start: one that goes between
// two of the search's requests about it is no match, and no reason to end the test's process.
TEST(WindowSearchMeanwhile, WindowsThatGoWhileItLooksAreNoFault) {
  REQUIRE_TOOLS("Xvfb");
  const XServer x(320, 240);
  std::atomic<bool> done = false;
  std::thread churn([&] {
    while (!done) const OwnWindow passing(x.Display(), "passing");
  });
  std::string failure;
  try {
    const XWindow found(x.Display(), "Sought", std::chrono::seconds(2));
  } catch (const std::runtime_error& e) {
    failure = e.what();
  }
  done = true;
  churn.join();
  EXPECT_EQ(failure, "no window titled Sought on " + x.Display());
}

}  // namespace
