#include "GradientPasses.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "PixelAccess.h"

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
int Magnitude(int gradient) {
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

template <typename LevelOfWindow>
void Sweep(const TPicture& source, TPicture& target, LevelOfWindow level) {
  CheckPictures(source, target);
  for (int i = 0; i < kSweepColumns; ++i) {
    for (int j = 0; j < kSweepRows; ++j) {
      const int v = level(source, i, j);
      WritePixel(target, i + 1, j + 1, RGB(v, v, v));
    }
  }
}

}  // namespace

void HorizontalPass(const TPicture& source, TPicture& target) {
  Sweep(source, target,
        [](const TPicture& s, int i, int j) { return Magnitude(HorizontalGradient(s, i, j)); });
}

void VerticalPass(const TPicture& source, TPicture& target) {
  Sweep(source, target,
        [](const TPicture& s, int i, int j) { return Magnitude(VerticalGradient(s, i, j)); });
}

void CombinedPass(const TPicture& source, TPicture& target) {
  Sweep(source, target, [](const TPicture& s, int i, int j) {
    return std::min(Magnitude(HorizontalGradient(s, i, j)) + Magnitude(VerticalGradient(s, i, j)),
                    255);
  });
}

}  // namespace edge
