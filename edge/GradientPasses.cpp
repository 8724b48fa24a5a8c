#include "GradientPasses.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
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
// Left column, then right column, each from top to bottom. `s` is the source picture, or the
// reads of its inside. Both gradients are inlined into the sweep (GCC otherwise calls them), so
// the combined pass reads each corner sample's cell once.
template <typename Source>
[[gnu::always_inline]] inline int HorizontalGradient(const Source& s, int i, int j) {
  const int left = Sample(s, i, j) + Sample(s, i, j + 1) + Sample(s, i, j + 2);
  const int right = Sample(s, i + 2, j) + Sample(s, i + 2, j + 1) + Sample(s, i + 2, j + 2);
  return right - left;
}

// Top row, then bottom row, each from left to right.
template <typename Source>
[[gnu::always_inline]] inline int VerticalGradient(const Source& s, int i, int j) {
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

// The window positions of columns 0 to columns - 1 whose whole window lies inside the source or
// its margin (rows 0 to readRows - 1), and of those the ones whose centre lies inside the target
// too (rows 0 to rows - 1). The canvases check that once, for the whole area; every other position
// goes through the tested reads and writes.
struct Interior {
  TCanvas::InsideReads source;
  TCanvas::InsideWrites target;
  int columns;
  int rows;
  int readRows;
};

std::optional<Interior> InteriorOf(const TPicture& source, TPicture& target) {
  const TBitmap& from = source.Bitmap();
  const TBitmap& to = target.Bitmap();
  const int columns = std::clamp(std::min(from.Width() - 2, to.Width() - 1), 0, kSweepColumns);
  // The margin's rows read what any row below the picture reads: the window may reach into them.
  const int readRows = std::clamp(from.Height() + TCanvas::kMarginRows - 2, 0, kSweepRows);
  const int rows = std::min(readRows, std::clamp(to.Height() - 1, 0, kSweepRows));
  auto reads = ReadsInside(source, {0, 0, columns + 2, readRows + 2});
  auto writes = WritesInside(target, {1, 1, columns, rows});
  if (!reads || !writes) return std::nullopt;
  return Interior{*reads, *writes, columns, rows, readRows};
}

// One position: its level from `source`'s window, written to the centre in `target`.
template <typename Source, typename Target, typename LevelOfWindow>
[[gnu::always_inline]] inline void Position(const Source& source, Target& target, int i, int j,
                                            LevelOfWindow level) {
  const int v = level(source, i, j);
  WritePixel(target, i + 1, j + 1, RGB(v, v, v));
}

// Forced inline into each clone below: a clone that called one shared sweep would run the
// baseline code whatever the processor. The columns of the interior run their rows inside first,
// then those whose writes alone are tested, then the rest; the columns after them are tested all
// the way down.
template <typename LevelOfWindow>
[[gnu::always_inline]] inline void Sweep(const TPicture& source, TPicture& target,
                                         std::optional<Interior> interior, LevelOfWindow level) {
  int i = 0;
  if (interior) {
    // Forced inline too, or the column would run outside the clone.
    const auto column = [&](int c, int rows, int readRows) __attribute__((always_inline)) {
      int j = 0;
      // Eight vectors a step: the loop's count and branch are paid once for 64 rows (AVX2).
#pragma GCC unroll 8
      for (; j < rows; ++j) Position(interior->source, interior->target, c, j, level);
      for (; j < readRows; ++j) Position(interior->source, target, c, j, level);
      for (; j < kSweepRows; ++j) Position(source, target, c, j, level);
    };
    // Pictures of the window's own size, the usual case, run counts the compiler knows: it lays
    // out the whole column's vectors and its rest once, with no count to test. Their last two
    // positions write below the target, and read the source's margin.
    if (interior->rows == kSweepRows - 2 && interior->readRows == kSweepRows) {
      for (; i < interior->columns; ++i) column(i, kSweepRows - 2, kSweepRows);
    } else {
      for (; i < interior->columns; ++i) column(i, interior->rows, interior->readRows);
    }
  }
  for (; i < kSweepColumns; ++i) {
    for (int j = 0; j < kSweepRows; ++j) Position(source, target, i, j, level);
  }
}

// Each pass's level of the window at (i, j), from the source or from the reads of its inside.
// Forced inline too: left to the compiler, the tested positions call it from the clone.
struct HorizontalLevel {
  template <typename Source>
  [[gnu::always_inline]] int operator()(const Source& s, int i, int j) const {
    return Magnitude(HorizontalGradient(s, i, j));
  }
};

struct VerticalLevel {
  template <typename Source>
  [[gnu::always_inline]] int operator()(const Source& s, int i, int j) const {
    return Magnitude(VerticalGradient(s, i, j));
  }
};

struct CombinedLevel {
  template <typename Source>
  [[gnu::always_inline]] int operator()(const Source& s, int i, int j) const {
    return std::min(Magnitude(HorizontalGradient(s, i, j)) + Magnitude(VerticalGradient(s, i, j)),
                    255);
  }
};

EDGEMAPS_CLONED void HorizontalSweep(const TPicture& source, TPicture& target,
                                     std::optional<Interior> interior) {
  Sweep(source, target, interior, HorizontalLevel{});
}

EDGEMAPS_CLONED void VerticalSweep(const TPicture& source, TPicture& target,
                                   std::optional<Interior> interior) {
  Sweep(source, target, interior, VerticalLevel{});
}

EDGEMAPS_CLONED void CombinedSweep(const TPicture& source, TPicture& target,
                                   std::optional<Interior> interior) {
  Sweep(source, target, interior, CombinedLevel{});
}

}  // namespace

// The checks stay outside the clones: an exception cannot always cross a cloned function.
void HorizontalPass(const TPicture& source, TPicture& target) {
  CheckPictures(source, target);
  HorizontalSweep(source, target, InteriorOf(source, target));
}

void VerticalPass(const TPicture& source, TPicture& target) {
  CheckPictures(source, target);
  VerticalSweep(source, target, InteriorOf(source, target));
}

void CombinedPass(const TPicture& source, TPicture& target) {
  CheckPictures(source, target);
  CombinedSweep(source, target, InteriorOf(source, target));
}

}  // namespace edge
