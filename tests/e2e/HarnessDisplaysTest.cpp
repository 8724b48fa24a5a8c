// The display numbers the tests take stay inside EDGEMAPS_TEST_DISPLAYS=FIRST-LAST, for the
// harness (UnusedDisplay, XServer) and for the scripts' start_xvfb (scripts/x-session.sh) alike;
// a range with no free number, and a server that cannot start, fail saying so, with the server's
// own words.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "Screen.h"
#include "support/DisplayNumbers.h"
#include "support/XHarness.h"

namespace {

using ::testing::HasSubstr;
using xharness::DisplayName;
using xharness::Process;
using xharness::UnusedDisplay;
using xharness::XServer;

constexpr char kVariable[] = "EDGEMAPS_TEST_DISPLAYS";

// Sets the range for this test, and puts back what was there before.
class RangeSet {
 public:
  explicit RangeSet(const std::string& value) {
    if (const char* was = std::getenv(kVariable)) was_ = was;
    setenv(kVariable, value.c_str(), 1);
  }
  RangeSet(const RangeSet&) = delete;
  RangeSet& operator=(const RangeSet&) = delete;
  ~RangeSet() {
    if (was_) {
      setenv(kVariable, was_->c_str(), 1);
    } else {
      unsetenv(kVariable);
    }
  }

 private:
  std::optional<std::string> was_;
};

// The first of `count` numbers in a row that nothing holds, far above those other tests take;
// where the search starts depends on the process, so that tests run side by side seldom meet.
int FreeRun(int count) {
  for (int first = 6000 + 8 * (getpid() % 4000);; ++first) {
    int n = first;
    while (n < first + count && !xharness::DisplayHeld(n)) ++n;
    if (n == first + count) return first;
    first = n;
  }
}

std::string Range(int first, int last) {
  return std::to_string(first) + "-" + std::to_string(last);
}

// start_xvfb run by bash with `screen` (its default when empty): what it printed, its status and
// its standard error. It prints DISPLAY and ends its server when it started one.
struct ScriptRun {
  int status;
  std::string output;
  std::string errors;
};

ScriptRun StartXvfbScript(const std::string& screen = "") {
  Process run({"bash", "-c",
               "source \"$0\" && start_xvfb $1 || exit; echo \"$DISPLAY\"; kill \"$XVFB_PID\"",
               EDGEMAPS_X_SESSION, screen});
  const auto status = run.WaitForExit(std::chrono::seconds(40));
  return {status.value_or(-1), run.Output(), run.Errors()};
}

TEST(TestDisplays, ReadAsFirstToLastAndAnythingElseIsRefusedNamingTheVariable) {
  struct Case {
    const char* value;
    int first, last;  // -1 when refused
  };
  const Case cases[] = {{"", 0, 65535}, {"20-29", 20, 29}, {"7-7", 7, 7},   {"020-029", 20, 29},
                        {"20", -1, -1}, {"29-20", -1, -1}, {"a-b", -1, -1}, {"20-70000", -1, -1},
                        {"-5", -1, -1}, {"20-29 ", -1, -1}};
  const std::string refusal =
      ": expected FIRST-LAST, two display numbers from 0 to 65535 such as 20-29, FIRST not "
      "greater than LAST";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const RangeSet range(c.value);
    if (c.first >= 0) {
      const xharness::DisplayRange read = xharness::TestDisplays();
      EXPECT_EQ(read.first, c.first);
      EXPECT_EQ(read.last, c.last);
    } else {
      const std::string line = std::string(kVariable) + "=" + c.value + refusal;
      EXPECT_THROW(
          {
            try {
              xharness::TestDisplays();
            } catch (const std::runtime_error& e) {
              EXPECT_EQ(e.what(), line);
              throw;
            }
          },
          std::runtime_error);
      const ScriptRun script = StartXvfbScript();
      EXPECT_EQ(script.status, 1);
      EXPECT_EQ(script.errors, "x-session.sh: " + line + "\n");
    }
  }
}

// Each takes the lowest free number of the range: the hold, the harness's server, the script's.
TEST(TestDisplays, ServersAndHoldsTakeTheirNumbersInsideTheRange) {
  REQUIRE_TOOLS("Xvfb");
  const int first = FreeRun(4);
  const RangeSet range(Range(first + 1, first + 3));
  const UnusedDisplay unused;
  EXPECT_EQ(unused.Display(), DisplayName(first + 1));
  const XServer x(64, 64);
  EXPECT_EQ(x.Display(), DisplayName(first + 2));
  const ScriptRun script = StartXvfbScript();
  EXPECT_EQ(script.status, 0) << script.errors;
  EXPECT_EQ(script.output, DisplayName(first + 3) + "\n");
}

TEST(TestDisplays, ARangeWithNoFreeNumberFailsSayingSo) {
  REQUIRE_TOOLS("Xvfb");
  const int first = FreeRun(2);
  const std::string numbers = Range(first, first + 1);
  const RangeSet range(numbers);
  const UnusedDisplay one, two;
  const std::string held =
      std::string(kVariable) + "=" + numbers + ", and every one of them is held";
  try {
    const UnusedDisplay three;
    ADD_FAILURE() << "a third number held: " << three.Display();
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), "no free display number to hold: " + held);
  }
  try {
    const XServer x(64, 64);
    ADD_FAILURE() << "a server started on " << x.Display();
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), "no free display number for Xvfb: " + held);
  }
  const ScriptRun script = StartXvfbScript();
  EXPECT_EQ(script.status, 1);
  EXPECT_EQ(script.output, "");
  EXPECT_EQ(script.errors, "x-session.sh: no free display number for Xvfb: " + held + "\n");
}

// A screen 7 bits deep is one Xvfb refuses: its own words reach the failure.
TEST(XServer, OneThatCannotStartFailsWithTheServersWords) {
  REQUIRE_TOOLS("Xvfb");
  const int first = FreeRun(1);
  const RangeSet range(Range(first, first));
  const std::string refused = "Couldn't add screen 0";
  try {
    const XServer x(64, 64, "", 7);
    ADD_FAILURE() << "a server started on " << x.Display();
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("Xvfb ended with status 1 on " + DisplayName(first)));
    EXPECT_THAT(e.what(), HasSubstr(refused));
  }
  const ScriptRun script = StartXvfbScript("64x64x7");
  EXPECT_EQ(script.status, 1);
  EXPECT_EQ(script.output, "");
  EXPECT_THAT(script.errors, HasSubstr("x-session.sh: Xvfb ended with status 1 on " +
                                       DisplayName(first) + " (screen 64x64x7), and said:\n"));
  EXPECT_THAT(script.errors, HasSubstr(refused));
}

// The depth asked for is the root window's.
TEST(XServer, GivesTheScreenTheDepthAskedFor) {
  REQUIRE_TOOLS("Xvfb", "xdpyinfo");
  for (const int depth : {24, 16, 8}) {
    const XServer x(64, 64, "", depth);
    EXPECT_THAT(x.Output("xdpyinfo"),
                HasSubstr("depth of root window:    " + std::to_string(depth) + " planes"));
  }
}

}  // namespace
