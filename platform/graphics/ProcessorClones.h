#pragma once

// On x86 a function marked EDGEMAPS_CLONED is built once for the baseline and once for AVX2, and
// the loader picks the clone the processor runs; what it inlines is built into each. Other
// processors have no such later extension to pick: the compiler vectorises the one build for
// their baseline (NEON on arm64). EDGEMAPS_NO_CLONES builds the baseline alone, to measure it.
#if (defined(__x86_64__) || defined(__i386__)) && !defined(EDGEMAPS_NO_CLONES)
#define EDGEMAPS_CLONED [[gnu::target_clones("avx2", "default")]]
#else
#define EDGEMAPS_CLONED
#endif
