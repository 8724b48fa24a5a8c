#pragma once

#include "platform/graphics/TPicture.h"

// The three 3 x 3 gradient passes. Each sweeps a fixed grid of 501 x 335 window positions,
// column by column, reading `source` through Sample and writing the grey level of each window to
// its centre in `target` through WritePixel. Row 0 and column 0 of the target are never written;
// windows that reach past the picture see white there, and writes that land past it are dropped.
//
// Each pass throws std::invalid_argument when source and target are the same picture (the result
// would depend on the read order) or when either holds no bitmap.
namespace edge {

inline constexpr int kSweepColumns = 501;
inline constexpr int kSweepRows = 335;

// Level = magnitude of GH, the right column of the window minus its left column.
void HorizontalPass(const TPicture& source, TPicture& target);

// Level = magnitude of GV, the bottom row of the window minus its top row.
void VerticalPass(const TPicture& source, TPicture& target);

// Level = magnitude of GH + magnitude of GV, saturated at 255.
void CombinedPass(const TPicture& source, TPicture& target);

}  // namespace edge
