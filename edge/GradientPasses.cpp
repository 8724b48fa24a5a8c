#include "GradientPasses.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "PixelAccess.h"

// On x86 each sweep is built once for the baseline and once for AVX2, where it works on eight
// rows at a time; the loader picks the clone the processor runs. Other processors have no such
// later extension to pick: the compiler vectorises the one sweep for their baseline (NEON on
// arm64). EDGEMAPS_NO_CLONES builds the baseline alone, to measure it.
#if (defined(__x86_64__) || defined(__i386__)) && !defined(EDGEMAPS_NO_CLONES)
#define EDGEMAPS_CLONED [[gnu::target_clones("avx2", "default")]]
#else
#define EDGEMAPS_CLONED
#endif

namespace edge {
namespace {

// The window at (i, j) covers columns i..i+2 and rows j..j+2; X grows to the right, Y downwards.
//
//   GH:  -1  0 +1      GV:  -1 -1 -1
//        -1  0 +1            0  0  0
//        -1  0 +1           +1 +1 +1
//
// Left column, then right column, each from top to bottom. Both gradients are inlined into the
// sweep (GCC otherwise calls them), so the combined pass reads each corner sample's cell once.
[[gnu::always_inline]] inline int HorizontalGradient(const TPicture& s, int i, int j) {
  const int left = Sample(s, i, j) + Sample(s, i, j + 1) + Sample(s, i, j + 2);
  const int right = Sample(s, i + 2, j) + Sample(s, i + 2, j + 1) + Sample(s, i + 2, j + 2);
  return right - left;
}

// Top row, then bottom row, each from left to right.
[[gnu::always_inline]] inline int VerticalGradient(const TPicture& s, int i, int j) {
  const int top = Sample(s, i, j) + Sample(s, i + 1, j) + Sample(s, i + 2, j);
  const int bottom = Sample(s, i, j + 2) + Sample(s, i + 1, j + 2) + Sample(s, i + 2, j + 2);
  return bottom - top;
}

// Magnitudes above 255 come out black, not white: the strongest edges are drawn as 0.
[[gnu::always_inline]] inline int Magnitude(int gradient) {
  const int m = std::abs(gradient);
  return m > 255 ? 0 : m;
}

void CheckPictures(const TPicture& source, const TPicture& target) {
  if (&source == &target) {
    throw std::invalid_argument("a gradient pass cannot write into the picture it reads");
  }
  if (!source.HasBitmap() || !target.HasBitmap()) {
    throw std::invalid_argument("a gradient pass needs a bitmap in both pictures");
  }
}

// Forced inline into each clone below: a clone that called one shared sweep would run the
// baseline code whatever the processor.
template <typename LevelOfWindow>
[[gnu::always_inline]] inline void Sweep(const TPicture& source, TPicture& target,
                                         LevelOfWindow level) {
  for (int i = 0; i < kSweepColumns; ++i) {
    for (int j = 0; j < kSweepRows; ++j) {
      const int v = level(source, i, j);
      WritePixel(target, i + 1, j + 1, RGB(v, v, v));
    }
  }
}

EDGEMAPS_CLONED void HorizontalSweep(const TPicture& source, TPicture& target) {
  Sweep(source, target,
        [](const TPicture& s, int i, int j) { return Magnitude(HorizontalGradient(s, i, j)); });
}

EDGEMAPS_CLONED void VerticalSweep(const TPicture& source, TPicture& target) {
  Sweep(source, target,
        [](const TPicture& s, int i, int j) { return Magnitude(VerticalGradient(s, i, j)); });
}

EDGEMAPS_CLONED void CombinedSweep(const TPicture& source, TPicture& target) {
  Sweep(source, target, [](const TPicture& s, int i, int j) {
    return std::min(Magnitude(HorizontalGradient(s, i, j)) + Magnitude(VerticalGradient(s, i, j)),
                    255);
  });
}

}  // namespace

// The checks stay outside the clones: an exception cannot always cross a cloned function.
void HorizontalPass(const TPicture& source, TPicture& target) {
  CheckPictures(source, target);
  HorizontalSweep(source, target);
}

void VerticalPass(const TPicture& source, TPicture& target) {
  CheckPictures(source, target);
  VerticalSweep(source, target);
}

void CombinedPass(const TPicture& source, TPicture& target) {
  CheckPictures(source, target);
  CombinedSweep(source, target);
}

}  // namespace edge
