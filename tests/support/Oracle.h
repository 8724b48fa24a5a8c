#pragma once

#include <vector>

#include "pictures/GreyImage.h"
#include "platform/graphics/Color.h"

// An independent model of the three passes: it reads the raw grey levels into an array padded
// with white, sweeps it row by row straight from the formulas, and gives the whole target
// picture (row 0 first) as it must look after the pass over a target filled with `fill`.
namespace oracle {

enum class Pass { Horizontal, Vertical, Combined };

std::vector<TColor> Expected(Pass pass, const GreyImage& source, TColor fill);

}  // namespace oracle
