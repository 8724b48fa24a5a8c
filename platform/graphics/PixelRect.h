#pragma once

// A rectangle of pixels: columns left to left + width - 1, rows top to top + height - 1.
struct PixelRect {
  int left, top, width, height;
  bool operator==(const PixelRect&) const = default;
};
