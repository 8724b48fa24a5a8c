/*
 * Computes the picture a pass should leave, working from grey levels alone: it pads the source,
 * sums the differences across each pixel's 3 x 3 window and writes the chosen magnitude as a grey.
 */
#include "Oracle.h"

#include <cstddef>

namespace oracle {

std::vector<TColor> Expected(Pass pass, const GreyImage& source, TColor fill) {
  const int w = source.width;
  const int h = source.height;
  // The sweep's windows reach three columns and rows past the picture: pad with white.
  const int pw = w + 3;
  std::vector<int> padded(static_cast<std::size_t>(pw) * static_cast<std::size_t>(h + 3), 255);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) padded[static_cast<std::size_t>(y * pw + x)] = source.At(x, y);
  }
  const auto p = [&](int x, int y) { return padded[static_cast<std::size_t>(y * pw + x)]; };

  std::vector<TColor> target(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill);
  // Row 0 and column 0 keep `fill`; starting at 1 also keeps x - 1 and y - 1 inside the array.
  for (int y = 1; y < h; ++y) {
    for (int x = 1; x < w; ++x) {
      // The window centred on (x, y).
      int gh = 0;
      int gv = 0;
      for (int d = -1; d <= 1; ++d) {
        gh += p(x + 1, y + d) - p(x - 1, y + d);
        gv += p(x + d, y + 1) - p(x + d, y - 1);
      }
      int mh = gh < 0 ? -gh : gh;
      int mv = gv < 0 ? -gv : gv;
      // Too large a magnitude drops to 0 instead of saturating: a right column of 100s beside a
      // left column of 0s gives gh = 300, so mh = 0.
      if (mh > 255) mh = 0;
      if (mv > 255) mv = 0;
      int level = 0;
      switch (pass) {
        case Pass::Horizontal:
          level = mh;
          break;
        case Pass::Vertical:
          level = mv;
          break;
        case Pass::Combined:
          // The sum does saturate: 200 + 100 gives 255.
          level = mh + mv > 255 ? 255 : mh + mv;
          break;
      }
      // Repeats the level in all three channels: 0x40 becomes 0x404040.
      target[static_cast<std::size_t>(y * w + x)] = static_cast<TColor>(level) * 0x010101u;
    }
  }
  return target;
}

}  // namespace oracle
