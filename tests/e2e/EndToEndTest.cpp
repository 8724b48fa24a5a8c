// The real program in a real X server: Xvfb with a 24-bit screen, build/edgemaps, clicks sent with
// xdotool, and every pixel of the four views read back from screenshots.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "support/Oracle.h"
#include "support/Pictures.h"
#include "support/XHarness.h"

namespace {

using oracle::Pass;
using xharness::XServer;

// Under CI=true a missing tool fails the test; elsewhere it skips it.
#define REQUIRE_TOOLS(...)                                                             \
  do {                                                                                 \
    const std::string missing = xharness::MissingTools({__VA_ARGS__});                 \
    if (!missing.empty()) {                                                            \
      const char* ci = std::getenv("CI");                                              \
      if (ci != nullptr && std::string(ci) == "true") FAIL() << "missing " << missing; \
      GTEST_SKIP() << "missing " << missing << ": run scripts/setup.sh";               \
    }                                                                                  \
  } while (false)

struct Geometry {
  int x, y, width, height;
};

Geometry WindowGeometry(const XServer& x, const std::string& window) {
  std::map<std::string, int> values;
  std::istringstream shell(x.Output("xdotool getwindowgeometry --shell " + window));
  for (std::string line; std::getline(shell, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = std::stoi(line.substr(eq + 1));
  }
  return {values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
}

QImage Screenshot(const XServer& x, const std::string& path) {
  x.Output("import -window root PNG24:" + path);
  QImage shot(QString::fromStdString(path));
  return shot.convertToFormat(QImage::Format_RGB32);
}

std::vector<TColor> Colours(const QImage& image) {
  std::vector<TColor> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      colours.push_back(RGB(qRed(p), qGreen(p), qBlue(p)));
    }
  }
  return colours;
}

struct View {
  const char* name;
  int left, top;
  std::vector<TColor> start;
};

class RealWindow : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { REQUIRE_TOOLS("Xvfb", "xdotool", "import"); }

  // Every view as the screen shows it against what it must show, once the screen settled (a
  // repaint may take a moment) or a few seconds passed.
  void ExpectViews(const XServer& x, const Geometry& window, int scale,
                   const std::vector<std::vector<TColor>>& expected) {
    const std::string path =
        ::testing::TempDir() + "edgemaps-e2e-" + std::to_string(scale) + ".png";
    const auto viewOf = [&](const QImage& shot, std::size_t k) {
      return Colours(shot.copy(window.x + views_[k].left * scale, window.y + views_[k].top * scale,
                               500 * scale, 334 * scale));
    };
    const auto allShown = [&](const QImage& shot) {
      for (std::size_t k = 0; k < views_.size(); ++k) {
        if (viewOf(shot, k) != testsupport::Enlarged(expected[k], 500, scale)) return false;
      }
      return true;
    };
    QImage shot = Screenshot(x, path);
    for (int attempt = 0; attempt < 50 && !allShown(shot); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      shot = Screenshot(x, path);
    }
    for (std::size_t k = 0; k < views_.size(); ++k) {
      EXPECT_TRUE(testsupport::SamePixels(
          viewOf(shot, k), testsupport::Enlarged(expected[k], 500, scale), 500 * scale))
          << views_[k].name;
    }
  }

  std::vector<View> views_ = {{"Image1", 8, 0, {}},
                              {"Image2", 8, 336, {}},
                              {"Image3", 520, 0, {}},
                              {"Image4", 520, 336, {}}};
};

TEST_P(RealWindow, EachClickShowsItsEdgeMapPixelForPixel) {
  const int scale = GetParam();
  const XServer x(2600, 1800);
  const auto program = x.Start({EDGEMAPS_PROGRAM},
                               {"QT_QPA_PLATFORM=xcb", "QT_SCALE_FACTOR=" + std::to_string(scale)});
  std::string window = x.Output("timeout 30 xdotool search --sync --onlyvisible --name '^Form1$'");
  window = window.substr(0, window.find('\n'));

  // No window manager: the window is its own frame.
  const Geometry start = WindowGeometry(x, window);
  EXPECT_EQ(start.x, 192 * scale);
  EXPECT_EQ(start.y, 114 * scale);
  EXPECT_EQ(start.width, 696 * scale);
  EXPECT_EQ(start.height, 480 * scale);

  // As a person would: make the window large enough to see all four views and the buttons.
  x.Output("xdotool windowsize " + window + " " + std::to_string(1060 * scale) + " " +
           std::to_string(740 * scale));
  Geometry enlarged = WindowGeometry(x, window);
  for (int attempt = 0; attempt < 50 && enlarged.width != 1060 * scale; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    enlarged = WindowGeometry(x, window);
  }
  ASSERT_EQ(enlarged.width, 1060 * scale);

  const GreyImage& photo = testsupport::Photograph();
  std::vector<TColor> photograph;
  for (std::uint8_t level : photo.levels) photograph.push_back(RGB(level, level, level));
  std::vector<std::vector<TColor>> expected = {photograph,
                                               std::vector<TColor>(500 * 334, RGB(0, 64, 128)),
                                               std::vector<TColor>(500 * 334, RGB(128, 64, 0)),
                                               std::vector<TColor>(500 * 334, RGB(255, 255, 128))};
  ExpectViews(x, enlarged, scale, expected);

  struct Button {
    int left, top, width;
    Pass pass;
    std::size_t view;
  };
  const Button buttons[] = {{72, 680, 121, Pass::Horizontal, 1},
                            {448, 680, 113, Pass::Vertical, 2},
                            {800, 680, 97, Pass::Combined, 3}};
  for (const Button& b : buttons) {
    SCOPED_TRACE(views_[b.view].name);
    x.Output("xdotool mousemove --window " + window + " " +
             std::to_string((b.left + b.width / 2) * scale) + " " +
             std::to_string((b.top + 12) * scale) + " click 1");
    expected[b.view] = oracle::Expected(b.pass, photo, expected[b.view][0]);
    ExpectViews(x, enlarged, scale, expected);
  }
  (void)program;
}

// The number after `label` in a tool's output, or -1.
int NumberAfter(const std::string& text, const std::string& label) {
  const auto at = text.find(label);
  return at == std::string::npos ? -1 : std::stoi(text.substr(at + label.size()));
}

// With a window manager, the stored geometry is the outer frame's: the client area is the frame
// less the margins the manager reports, which it does only once the window is mapped.
TEST(RealWindowManaged, TheFrameStandsWhereTheDefinitionPutsIt) {
  REQUIRE_TOOLS("Xvfb", "xdotool", "openbox", "xprop", "xwininfo");
  const XServer x(1400, 1000);
  const auto manager = x.Start({"openbox", "--sm-disable"});
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (x.Output("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const auto program = x.Start({EDGEMAPS_PROGRAM}, {"QT_QPA_PLATFORM=xcb"});
  std::string window = x.Output("timeout 30 xdotool search --sync --onlyvisible --name '^Form1$'");
  window = window.substr(0, window.find('\n'));

  int left = 0, right = 0, top = 0, bottom = 0, cx = 0, cy = 0, cw = 0, ch = 0;
  for (int attempt = 0; attempt < 50; ++attempt) {
    const std::string extents = x.Output("xprop -id " + window + " _NET_FRAME_EXTENTS");
    std::sscanf(extents.c_str() + std::min(extents.find('='), extents.size()), "= %d, %d, %d, %d",
                &left, &right, &top, &bottom);
    const std::string info = x.Output("xwininfo -id " + window);
    cx = NumberAfter(info, "Absolute upper-left X:");
    cy = NumberAfter(info, "Absolute upper-left Y:");
    cw = NumberAfter(info, "Width:");
    ch = NumberAfter(info, "Height:");
    if (top > 0 && cx - left == 192 && cy - top == 114 && cw + left + right == 696 &&
        ch + top + bottom == 480) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_GT(top, 0) << "the window manager reports a frame";
  EXPECT_EQ(cx - left, 192);
  EXPECT_EQ(cy - top, 114);
  EXPECT_EQ(cw + left + right, 696);
  EXPECT_EQ(ch + top + bottom, 480);
  (void)manager;
  (void)program;
}

INSTANTIATE_TEST_SUITE_P(ScaleFactor, RealWindow, ::testing::Values(1, 2),
                         [](const auto& info) { return "Scale" + std::to_string(info.param); });

}  // namespace
