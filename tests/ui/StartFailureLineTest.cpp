// The one line a failed start gives, from what the toolkit said and the settings it was given: a
// failure of no known kind quotes the toolkit's first line, never more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/StartFailure.h"

namespace {

const char kHint[] =
    "on a machine without a display, run it under xvfb-run: xvfb-run -s \"-screen 0 1400x1000x24\" "
    "/usr/bin/edgemaps";

struct LineCase {
  const char* name;
  controls::StartFailure::Settings settings;
  const char* fatal;  // the toolkit's last word
  std::string expected;
};

void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.name;
}

const LineCase kCases[] = {
    {"OneLineOfNoKnownKind",
     {{"DISPLAY", ":3"}},
     "Cannot create window: no screens available",
     std::string("the window toolkit could not start (Cannot create window: no screens "
                 "available); ") +
         kHint},
    {"ManyLinesOfNoKnownKind",
     {{"DISPLAY", ":3"}},
     "The toolkit could not start here.\nIt tried what it could.\n\nAsk around: a, b, c.\n",
     std::string("the window toolkit could not start (The toolkit could not start here.); ") +
         kHint},
    {"ManyLinesOfNoKnownKindOnAPlatformAskedFor",
     {{"QT_QPA_PLATFORM", "eglfs"}},
     "first\nsecond",
     std::string("the window toolkit could not start (first; QT_QPA_PLATFORM=eglfs); ") + kHint},
};

class StartFailureLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(StartFailureLine, QuotesTheToolkitsFirstLineAlone) {
  const LineCase& c = GetParam();
  controls::StartFailure failure(c.settings);
  failure.NoteFatal(c.fatal);
  const std::string line = failure.Describe("/usr/bin/edgemaps");
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  EXPECT_EQ(line, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Toolkit, StartFailureLine, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A plugin the toolkit found but could not start is the cause only when the dynamic loader
// refuses it: a Wayland plugin without a compositor loads well and fails later.
TEST(StartFailureLine, NamesAPluginTheLoaderRefusesAndNotTheDisplay) {
  const char kNotLoaded[] =
      "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.";
  const char kFatal[] =
      "This application failed to start because no Qt platform plugin could be initialized.";
  struct {
    const char* reason;
    bool addressSpaceLimited;
    std::string expected;
  } const cases[] = {
      {"libxcb-keysyms.so.1: failed to map segment from shared object (ulimit -v limits the "
       "address space to 90000 KiB)",
       true,
       "the toolkit's platform plugin \"xcb\" cannot be loaded: libxcb-keysyms.so.1: failed to "
       "map segment from shared object (ulimit -v limits the address space to 90000 KiB); raise "
       "the limit"},
      {"libxcb-cursor.so.0: cannot open shared object file: No such file or directory", false,
       "the toolkit's platform plugin \"xcb\" cannot be loaded: libxcb-cursor.so.0: cannot open "
       "shared object file: No such file or directory; check that the toolkit is installed "
       "whole"},
  };
  for (const auto& c : cases) {
    controls::StartFailure failure(controls::StartFailure::Settings{{"DISPLAY", ":3"}});
    failure.Note("qt.qpa.plugin", kNotLoaded);
    failure.NoteFatal(kFatal);
    ASSERT_EQ(failure.PluginsFoundButNotLoaded(), std::vector<std::string>{"xcb"});
    failure.NoteLoadError("xcb", c.reason, c.addressSpaceLimited);
    EXPECT_EQ(failure.Describe("/usr/bin/edgemaps"), c.expected);
  }
  // The loader took it: the toolkit's own word stands, with the advice for a display.
  controls::StartFailure failure(controls::StartFailure::Settings{{"DISPLAY", ":3"}});
  failure.Note("qt.qpa.plugin", kNotLoaded);
  failure.NoteFatal(kFatal);
  EXPECT_EQ(failure.Describe("/usr/bin/edgemaps"),
            std::string("the window toolkit could not start (") + kFatal + "); " + kHint);
}

}  // namespace
