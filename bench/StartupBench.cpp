// Start-up of the program, from exec to the first frame whose visible view areas show the right
// pixels, measured from outside the process in an Xvfb of the benchmark's own; and the peak
// resident memory once that frame shows. The same for the bare toolkit window of the same
// content, as the baseline; then the ratios beside their goals.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/graphics/PictureBlock.h"
#include "support/MainWindowSettings.h"
#include "support/XHarness.h"

namespace {

const xharness::XServer& Server() {
  static const xharness::XServer server(1400, 1000);
  return server;
}

// A window that goes away while it is read only makes XGetImage answer nothing.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

// A connection that hears of every top-level window mapped on the server.
Display* Watcher() {
  static Display* const display = [] {
    Display* d = XOpenDisplay(Server().Display().c_str());
    if (d == nullptr) throw std::runtime_error("cannot reach Xvfb on " + Server().Display());
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    return d;
  }();
  return display;
}

bool IsForm1(Display* display, Window window) {
  char* name = nullptr;
  const bool found =
      XFetchName(display, window, &name) != 0 && name != nullptr && std::strcmp(name, "Form1") == 0;
  if (name != nullptr) XFree(name);
  return found;
}

// A part of a view that the window shows at start, in window coordinates, and the picture
// there: each view where the main window's table puts it, less the 24 pixels that the scroll bars
// take at the right and the bottom of the window.
struct VisiblePart {
  int left, top, width, height;
  std::string block;
};

const std::vector<VisiblePart>& VisibleParts() {
  static const std::vector<VisiblePart> parts = [] {
    constexpr int kScrollBar = 24;
    const int right = mainwindow::kFrame.width - kScrollBar;
    const int bottom = mainwindow::kFrame.height - kScrollBar;
    std::vector<VisiblePart> visible;
    for (const mainwindow::ViewSetting& v : mainwindow::kViews) {
      const int width = std::min(v.box.left + v.box.width, right) - v.box.left;
      const int height = std::min(v.box.top + v.box.height, bottom) - v.box.top;
      if (width > 0 && height > 0) {
        visible.push_back({v.box.left, v.box.top, width, height, v.picture});
      }
    }
    return visible;
  }();
  return parts;
}

// What a part must show, row by row as 0xRRGGBB, decoded from the blocks the program embeds.
std::vector<unsigned long> Expected(const VisiblePart& part) {
  std::ifstream file(std::string(EDGEMAPS_PICTURE_BLOCKS) + "/" + part.block + ".block",
                     std::ios::binary);
  const std::vector<std::uint8_t> block{std::istreambuf_iterator<char>(file), {}};
  TPicture picture;
  pictureblock::Load(block, picture);
  std::vector<unsigned long> pixels;
  for (int y = 0; y < part.height; ++y) {
    for (int x = 0; x < part.width; ++x) {
      pixels.push_back(picture.Bitmap().Canvas().Pixels(x, y));
    }
  }
  // The cells hold 0x00BBGGRR; the screen 0x00RRGGBB.
  for (unsigned long& p : pixels) p = (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu);
  return pixels;
}

// Whether the rows `top` to `top + rows - 1` of `part` already show their picture.
bool Shows(Display* display, Window window, const VisiblePart& part,
           const std::vector<unsigned long>& expected, int top, int rows) {
  XImage* image =
      XGetImage(display, window, part.left, part.top + top, static_cast<unsigned>(part.width),
                static_cast<unsigned>(rows), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool same = true;
  for (int y = 0; y < rows && same; ++y) {
    for (int x = 0; x < part.width && same; ++x) {
      same = (XGetPixel(image, x, y) & 0xFFFFFFu) ==
             expected[static_cast<std::size_t>((top + y) * part.width + x)];
    }
  }
  XDestroyImage(image);
  return same;
}

// The first frame shows everything at once; the last row of each part is a cheap probe.
bool ShowsTheRightFrame(Display* display, Window window) {
  static const std::vector<std::vector<unsigned long>> expected = [] {
    std::vector<std::vector<unsigned long>> all;
    for (const VisiblePart& part : VisibleParts()) all.push_back(Expected(part));
    return all;
  }();
  for (std::size_t k = 0; k < VisibleParts().size(); ++k) {
    const VisiblePart& part = VisibleParts()[k];
    if (!Shows(display, window, part, expected[k], part.height - 1, 1)) return false;
  }
  for (std::size_t k = 0; k < VisibleParts().size(); ++k) {
    const VisiblePart& part = VisibleParts()[k];
    if (!Shows(display, window, part, expected[k], 0, part.height)) return false;
  }
  return true;
}

Window AwaitForm1Mapped(Display* display) {
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && IsForm1(display, event.xmap.window)) return event.xmap.window;
  }
}

struct Medians {
  std::vector<double> milliseconds, peakMiB;
};
std::map<std::string, Medians>& Runs() {
  static std::map<std::string, Medians> runs;
  return runs;
}

void BM_Startup(benchmark::State& state, const char* program) {
  Display* display = Watcher();
  double peakMiB = 0;
  for (auto _ : state) {
    XSync(display, True);  // drop what earlier runs left
    const auto start = std::chrono::steady_clock::now();
    const auto process = Server().Start({program}, {"QT_QPA_PLATFORM=xcb"});
    const Window window = AwaitForm1Mapped(display);
    auto shown = std::chrono::steady_clock::now();
    while (!ShowsTheRightFrame(display, window)) shown = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(shown - start).count();
    state.SetIterationTime(seconds);
    // The peak once the frame has settled.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    peakMiB = process->PeakResidentKiB() / 1024.0;
    Runs()[program].milliseconds.push_back(seconds * 1000);
    Runs()[program].peakMiB.push_back(peakMiB);
  }
  state.counters["peak_RSS_MiB"] = peakMiB;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::pair<const char*, const char*> programs[] = {
      {"BM_Startup/edgemaps", EDGEMAPS_PROGRAM}, {"BM_Startup/bare_window", BARE_WINDOW_PROGRAM}};
  for (const auto& [name, program] : programs) {
    // One start per repetition, so that the median is over starts.
    benchmark::RegisterBenchmark(name, BM_Startup, program)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const Medians* ours = &Runs()[programs[0].second];
  const Medians* bare = &Runs()[programs[1].second];
  if (!ours->milliseconds.empty() && !bare->milliseconds.empty()) {
    const double time = Median(ours->milliseconds) / Median(bare->milliseconds);
    const double memory = Median(ours->peakMiB) / Median(bare->peakMiB);
    std::printf(
        "start-up to the first right frame: %.1f ms against %.1f ms, %.2f x (goal: at most 1.0 "
        "x)\n",
        Median(ours->milliseconds), Median(bare->milliseconds), time);
    std::printf("peak resident memory: %.1f MiB against %.1f MiB, %.2f x (goal: at most 1.1 x)\n",
                Median(ours->peakMiB), Median(bare->peakMiB), memory);
  }
  return 0;
}
