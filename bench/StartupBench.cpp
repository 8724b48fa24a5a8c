// Start-up of the program, from exec to its window mapped, measured from outside the process in
// an Xvfb of the benchmark's own; and the peak resident memory once the window shows. The same for
// the bare toolkit window of the same content, as the baseline.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "support/XHarness.h"

namespace {

const xharness::XServer& Server() {
  static const xharness::XServer server(1400, 1000);
  return server;
}

// A connection that hears of every top-level window mapped on the server.
Display* Watcher() {
  static Display* const display = [] {
    Display* d = XOpenDisplay(Server().Display().c_str());
    if (d == nullptr) throw std::runtime_error("cannot reach Xvfb on " + Server().Display());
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

void BM_Startup(benchmark::State& state, const char* program) {
  Display* display = Watcher();
  double peakMiB = 0;
  for (auto _ : state) {
    XSync(display, True);  // drop what earlier runs left
    const auto start = std::chrono::steady_clock::now();
    const auto process = Server().Start({program}, {"QT_QPA_PLATFORM=xcb"});
    for (bool mapped = false; !mapped;) {
      XEvent event;
      XNextEvent(display, &event);
      mapped = event.type == MapNotify && IsForm1(display, event.xmap.window);
    }
    const auto mapped = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(mapped - start).count());
    // Let it paint its first frame before its memory is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    peakMiB = std::max(peakMiB, process->PeakResidentKiB() / 1024.0);
  }
  state.counters["peak_RSS_MiB"] = peakMiB;
}

}  // namespace

int main(int argc, char** argv) {
  for (const auto& [name, program] : {std::pair{"BM_Startup/edgemaps", EDGEMAPS_PROGRAM},
                                      std::pair{"BM_Startup/bare_window", BARE_WINDOW_PROGRAM}}) {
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
  return 0;
}
