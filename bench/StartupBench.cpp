// Start-up of the program, from exec to the first frame whose visible view areas show the right
// pixels, measured from outside the process in an Xvfb of the benchmark's own; and the peak
// resident memory once that frame shows. The same for the bare toolkit window of the same
// content, as the baseline, the two taking turns; then the ratios beside their goals, each the
// median of the rounds' own ratios, so that a round's load of the machine weighs on both alike.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/PictureBlock.h"
#include "support/BuiltInBlocks.h"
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
// there: each view where the main window's table puts it, less the scroll bars at the right and
// the bottom of the window.
struct VisiblePart {
  PixelRect area;
  std::string block;
};

const std::vector<VisiblePart>& VisibleParts() {
  static const std::vector<VisiblePart> parts = [] {
    const int right = mainwindow::kFrame.width - mainwindow::kScrollBarExtent;
    const int bottom = mainwindow::kFrame.height - mainwindow::kScrollBarExtent;
    std::vector<VisiblePart> visible;
    for (const mainwindow::ViewSetting& v : mainwindow::kViews) {
      const int width = std::min(v.box.left + v.box.width, right) - v.box.left;
      const int height = std::min(v.box.top + v.box.height, bottom) - v.box.top;
      if (width > 0 && height > 0) {
        visible.push_back({{v.box.left, v.box.top, width, height}, v.picture});
      }
    }
    return visible;
  }();
  return parts;
}

// What a part must show, row by row as 0xRRGGBB, decoded from the blocks the program embeds.
std::vector<unsigned long> Expected(const VisiblePart& part) {
  TPicture picture;
  graphics::LoadPictureBlock(testsupport::BuiltInBlock(part.block), picture);
  std::vector<unsigned long> pixels;
  for (int y = 0; y < part.area.height; ++y) {
    for (int x = 0; x < part.area.width; ++x) {
      pixels.push_back(picture.Bitmap().Canvas().Pixels(x, y));
    }
  }
  // The cells hold 0x00BBGGRR; the screen 0x00RRGGBB.
  for (unsigned long& p : pixels) p = graphics::SwapRedAndBlue(static_cast<TColor>(p));
  return pixels;
}

// Whether the rows `top` to `top + rows - 1` of `part` already show their picture.
bool Shows(Display* display, Window window, const VisiblePart& part,
           const std::vector<unsigned long>& expected, int top, int rows) {
  const PixelRect& area = part.area;
  XImage* image =
      XGetImage(display, window, area.left, area.top + top, static_cast<unsigned>(area.width),
                static_cast<unsigned>(rows), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool same = true;
  for (int y = 0; y < rows && same; ++y) {
    for (int x = 0; x < area.width && same; ++x) {
      same = (XGetPixel(image, x, y) & 0xFFFFFFu) ==
             expected[static_cast<std::size_t>((top + y) * area.width + x)];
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
    if (!Shows(display, window, part, expected[k], part.area.height - 1, 1)) return false;
  }
  for (std::size_t k = 0; k < VisibleParts().size(); ++k) {
    const VisiblePart& part = VisibleParts()[k];
    if (!Shows(display, window, part, expected[k], 0, part.area.height)) return false;
  }
  return true;
}

// Each start has this long to show its window, and then its first right frame: a program that
// never does fails the benchmark instead of holding it.
constexpr std::chrono::seconds kStartLimit{30};

// Throws, saying what did not happen, when `program` ended or `limit` passed.
void FailIfEndedOrLate(xharness::Process& program, const char* name, const char* what,
                       std::chrono::steady_clock::time_point limit) {
  if (const auto status = program.WaitForExit(std::chrono::milliseconds(0))) {
    throw std::runtime_error(std::string(name) + " ended with status " + std::to_string(*status) +
                             " before " + what + ": " + program.Errors());
  }
  if (std::chrono::steady_clock::now() >= limit) {
    throw std::runtime_error(std::string(name) + ": no " + what + " within " +
                             std::to_string(kStartLimit.count()) + " s");
  }
}

Window AwaitForm1Mapped(Display* display, xharness::Process& program, const char* name,
                        std::chrono::steady_clock::time_point limit) {
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && IsForm1(display, event.xmap.window)) {
        return event.xmap.window;
      }
    }
    FailIfEndedOrLate(program, name, "window titled Form1", limit);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, 10);
  }
}

struct Start {
  double milliseconds;
  double peakMiB;
};

Start StartOnce(const char* program) {
  Display* display = Watcher();
  XSync(display, True);  // drop what earlier runs left
  const auto start = std::chrono::steady_clock::now();
  const auto limit = start + kStartLimit;
  const auto process = Server().Start({program}, {"QT_QPA_PLATFORM=xcb"});
  const Window window = AwaitForm1Mapped(display, *process, program, limit);
  auto shown = std::chrono::steady_clock::now();
  while (!ShowsTheRightFrame(display, window)) {
    FailIfEndedOrLate(*process, program, "frame that shows the pictures", limit);
    shown = std::chrono::steady_clock::now();
  }
  // The peak once the frame has settled.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return {std::chrono::duration<double, std::milli>(shown - start).count(),
          process->PeakResidentKiB() / 1024.0};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The median of each round's `ours` over the same round's `theirs`.
double MedianRatio(const std::vector<double>& ours, const std::vector<double>& theirs) {
  std::vector<double> ratios;
  for (std::size_t k = 0; k < ours.size(); ++k) ratios.push_back(ours[k] / theirs[k]);
  return Median(ratios);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
  if (rounds < 1) {
    std::fprintf(stderr, "usage: startup_bench [ROUNDS]\n");
    return 2;
  }
  const char* programs[] = {EDGEMAPS_PROGRAM, BARE_WINDOW_PROGRAM};
  std::vector<double> milliseconds[2], peakMiB[2];
  // The two programs take turns, so that both see the same load of the machine, and each goes
  // first in every other round, so that neither always starts on a machine the other just left.
  try {
    for (int round = 0; round < rounds; ++round) {
      for (int turn = 0; turn < 2; ++turn) {
        const int k = (round + turn) % 2;
        const Start start = StartOnce(programs[k]);
        milliseconds[k].push_back(start.milliseconds);
        peakMiB[k].push_back(start.peakMiB);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "startup_bench: %s\n", e.what());
    return 1;
  }
  const char* names[] = {"edgemaps", "bare window"};
  std::printf("start-up, exec to the first right frame, medians of %d starts each:\n", rounds);
  for (int k = 0; k < 2; ++k) {
    std::printf(
        "  %-12s %6.1f ms (%.1f to %.1f), peak resident memory %.1f MiB\n", names[k],
        Median(milliseconds[k]), *std::min_element(milliseconds[k].begin(), milliseconds[k].end()),
        *std::max_element(milliseconds[k].begin(), milliseconds[k].end()), Median(peakMiB[k]));
  }
  std::printf("  start-up %.3f x the bare window (goal: at most 1.05 x)\n",
              MedianRatio(milliseconds[0], milliseconds[1]));
  std::printf("  peak resident memory %.3f x the bare window (goal: at most 1.02 x)\n",
              MedianRatio(peakMiB[0], peakMiB[1]));
  return 0;
}
