// Each pass through the full chain, on the photograph, with a listener on the target as a view
// attaches one, marked clean after each pass as the view's paint does.
#include <benchmark/benchmark.h>

#include <memory>

#include "edge/GradientPasses.h"
#include "pictures/GreyImage.h"

namespace {

template <void (*Pass)(const TPicture&, TPicture&)>
void BM_Pass(benchmark::State& state) {
  const TPicture source(pictures::ToBitmap(pictures::ReadPgm(EDGEMAPS_PHOTOGRAPH)));
  TPicture target(std::make_unique<TBitmap>(500, 334));
  ChangeListener listener;
  target.SetListener(&listener);
  for (auto _ : state) {
    Pass(source, target);
    listener.MarkClean();
    benchmark::ClobberMemory();
  }
  state.counters["positions/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * edge::kSweepColumns * edge::kSweepRows,
      benchmark::Counter::kIsRate);
}

// Named after the path they run: the clone the dispatch picks, or the baseline build's only one.
BENCHMARK(BM_Pass<edge::HorizontalPass>)
    ->Name("HorizontalPass/" EDGEMAPS_PASS_PATH)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pass<edge::VerticalPass>)
    ->Name("VerticalPass/" EDGEMAPS_PASS_PATH)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pass<edge::CombinedPass>)
    ->Name("CombinedPass/" EDGEMAPS_PASS_PATH)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
