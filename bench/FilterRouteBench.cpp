// The combined pass beside what a user of OpenCV would write for the same levels: filter2D with
// each 3 x 3 kernel over the photograph set in a white frame (the pass's border rule), each
// magnitude as the program defines it (above 255 is 0), their sum saturated at 255. One thread.
// Each iteration runs both, timed apart; the time shown is the route's, and `pass/route` the
// pass's time over the route's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "edge/GradientPasses.h"
#include "edge/PixelAccess.h"
#include "pictures/GreyImage.h"

namespace {

cv::Mat Magnitude(const cv::Mat& gradient) {
  cv::Mat m = cv::abs(gradient);
  m.setTo(0, m > 255);
  return m;
}

// The levels of the combined pass at the picture's pixels 1..W-1, 1..H-1 (row and column 0 are
// never written), from `framed`: the picture with a white frame one pixel wide.
cv::Mat CombinedLevels(const cv::Mat& framed) {
  static const cv::Mat horizontal = (cv::Mat_<float>(3, 3) << -1, 0, 1, -1, 0, 1, -1, 0, 1);
  static const cv::Mat vertical = (cv::Mat_<float>(3, 3) << -1, -1, -1, 0, 0, 0, 1, 1, 1);
  cv::Mat gh, gv, levels;
  cv::filter2D(framed, gh, CV_16S, horizontal);
  cv::filter2D(framed, gv, CV_16S, vertical);
  cv::Mat sum = Magnitude(gh) + Magnitude(gv);
  sum.convertTo(levels, CV_8U);  // saturates at 255
  return levels;
}

cv::Mat Route(const cv::Mat& picture) {
  cv::Mat framed;
  cv::copyMakeBorder(picture, framed, 1, 1, 1, 1, cv::BORDER_CONSTANT, cv::Scalar(255));
  return CombinedLevels(framed);
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void BM_CombinedPassAgainstFilter2D(benchmark::State& state) {
  cv::setNumThreads(1);
  const GreyImage image = pictures::ReadPgm(EDGEMAPS_PHOTOGRAPH);
  const cv::Mat picture(image.height, image.width, CV_8U,
                        const_cast<std::uint8_t*>(image.levels.data()));
  const TPicture source(pictures::ToBitmap(image));
  TPicture target(std::make_unique<TBitmap>(image.width, image.height));
  ChangeListener listener;
  target.SetListener(&listener);

  // Both must give the same levels, or the comparison means nothing.
  edge::CombinedPass(source, target);
  const cv::Mat levels = Route(picture);
  for (int y = 1; y < image.height; ++y) {
    for (int x = 1; x < image.width; ++x) {
      if (edge::Sample(target, x, y) != levels.at<std::uint8_t>(y + 1, x + 1)) {
        state.SkipWithError("the route's levels differ from the combined pass's");
        return;
      }
    }
  }

  double pass = 0;
  double route = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    edge::CombinedPass(source, target);
    listener.MarkClean();
    benchmark::ClobberMemory();
    const auto middle = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Route(picture).data);
    const auto end = std::chrono::steady_clock::now();
    pass += Seconds(middle - start);
    route += Seconds(end - middle);
    state.SetIterationTime(Seconds(end - middle));
  }
  state.counters["pass/route"] = pass / route;
}

BENCHMARK(BM_CombinedPassAgainstFilter2D)
    ->Name("CombinedPassAgainstFilter2D/" EDGEMAPS_PASS_PATH)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
