// Click to repainted view: a click on a button, its handler, and the event loop's repaint of the
// view it changes, until that paint is done. The program's form is built from its stored
// definition, as the program builds it; the bare toolkit window of the same content is the
// baseline, measured in the same run. On the toolkit's offscreen platform. Times depend on the
// machine: they have no goal here (the clicks' instruction budgets are count-instructions.sh's).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "BareWindow.h"
#include "PaintWait.h"
#include "platform/controls/LoadForm.h"
#include "ui/Unit1.h"

namespace {

// One click on `button`, timed until `view` has painted.
void TimeClicks(benchmark::State& state, QWidget& button, QWidget& view) {
  PaintWatch watch;
  view.installEventFilter(&watch);
  PaintWait wait(watch);
  wait.Settle(watch, *view.window());
  for (auto _ : state) {
    watch.painted = false;
    const auto start = std::chrono::steady_clock::now();
    QTest::mouseClick(&button, Qt::LeftButton);
    if (!wait.Run(watch)) {
      state.SkipWithError("the view was not repainted within a second of the click");
      break;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  view.removeEventFilter(&watch);
}

void BM_ClickEdgemaps(benchmark::State& state) {
  auto form = controls::LoadForm<TForm1>();
  form->Show();
  TButton* buttons[] = {form->Button1, form->Button2, form->Button3};
  TImage* views[] = {form->Image2, form->Image3, form->Image4};
  const auto k = static_cast<std::size_t>(state.range(0));
  ShowForClick(*form->ScrollArea(), *buttons[k]->Widget(), *views[k]->Widget());
  TimeClicks(state, *buttons[k]->Widget(), *views[k]->Widget());
}

void BM_ClickBareWindow(benchmark::State& state) {
  BareWindow window;
  window.Window().show();
  ShowForClick(window.Scroll(), window.Button(2), window.View(3));
  TimeClicks(state, window.Button(2), window.View(3));
}

BENCHMARK(BM_ClickEdgemaps)
    ->ArgName("button")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickBareWindow)->UseManualTime()->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int toolkitArgc = 1;
  QApplication app(toolkitArgc, argv);
  benchmark::Initialize(&argc, argv);
  try {
    benchmark::RunSpecifiedBenchmarks();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "click_bench: %s\n", e.what());
    return 1;
  }
  benchmark::Shutdown();
  return 0;
}
