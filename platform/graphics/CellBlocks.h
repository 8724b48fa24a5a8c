#pragma once

#include <cstdint>

// Square blocks of cells in vectors, for the platform's bulk work between a bitmap's columns and
// rows of pixels: kLanes vectors of kLanes cells, a column's or a row's each, and their transpose.
// Every function is inlined where it is used, so that the vectors stay in registers and take
// the instructions of the caller's processor. Every loop over a block's vectors is unrolled.

// On x86 with GCC the loader picks a version for the processor, AVX2's with eight cells to a
// vector, beside the baseline's four. Other processors have one baseline (NEON's vectors hold
// four), and so have the builds with clang (the sanitizers' and the fuzzers').
#if (defined(__x86_64__) || defined(__i386__)) && !defined(__clang__)
#define EDGEMAPS_CELL_BLOCKS_AVX2
#endif

// The vectors never cross a call, so the warning that passing them differs between processors'
// extensions does not apply.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace graphics {

using Cells4 = std::uint32_t __attribute__((vector_size(16)));
using Cells8 = std::uint32_t __attribute__((vector_size(32)));

// Element k of the result is element kIndex[k] of a followed by b.
template <int... kIndex, typename Vector>
[[gnu::always_inline]] inline Vector Mix(const Vector& a, const Vector& b) {
  return __builtin_shufflevector(a, b, kIndex...);
}

// Four vectors of four in, the same cells with rows and columns swapped out.
[[gnu::always_inline]] inline void Transpose(Cells4 (&c)[4]) {
  const auto p0 = Mix<0, 4, 1, 5>(c[0], c[1]), p1 = Mix<2, 6, 3, 7>(c[0], c[1]);
  const auto p2 = Mix<0, 4, 1, 5>(c[2], c[3]), p3 = Mix<2, 6, 3, 7>(c[2], c[3]);
  c[0] = Mix<0, 1, 4, 5>(p0, p2);
  c[1] = Mix<2, 3, 6, 7>(p0, p2);
  c[2] = Mix<0, 1, 4, 5>(p1, p3);
  c[3] = Mix<2, 3, 6, 7>(p1, p3);
}

#ifdef EDGEMAPS_CELL_BLOCKS_AVX2
// Eight vectors of eight: within halves of four first, then the halves, so that each shuffle is
// one of AVX2's own.
[[gnu::always_inline]] inline void Transpose(Cells8 (&c)[8]) {
  Cells8 pairs[8];
#pragma GCC unroll 8
  for (int k = 0; k < 8; k += 2) {
    pairs[k] = Mix<0, 8, 1, 9, 4, 12, 5, 13>(c[k], c[k + 1]);
    pairs[k + 1] = Mix<2, 10, 3, 11, 6, 14, 7, 15>(c[k], c[k + 1]);
  }
  Cells8 quads[8];
#pragma GCC unroll 8
  for (int k = 0; k < 8; k += 4) {
#pragma GCC unroll 2
    for (int h = 0; h < 2; ++h) {
      quads[k + 2 * h] = Mix<0, 1, 8, 9, 4, 5, 12, 13>(pairs[k + h], pairs[k + h + 2]);
      quads[k + 2 * h + 1] = Mix<2, 3, 10, 11, 6, 7, 14, 15>(pairs[k + h], pairs[k + h + 2]);
    }
  }
  // quads[q] holds rows q and q + 4 of columns 0-3; quads[q + 4] the same of columns 4-7.
#pragma GCC unroll 4
  for (int q = 0; q < 4; ++q) {
    c[q] = Mix<0, 1, 2, 3, 8, 9, 10, 11>(quads[q], quads[q + 4]);
    c[q + 4] = Mix<4, 5, 6, 7, 12, 13, 14, 15>(quads[q], quads[q + 4]);
  }
}
#endif

}  // namespace graphics

#pragma GCC diagnostic pop
