#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/TBitmap.h"

// An 8-bit grey picture, row 0 first, left to right.
struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> levels;

  std::uint8_t At(int x, int y) const {
    return levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

namespace pictures {

// Reads a binary PGM ("P5", maximum value 255). Throws std::runtime_error naming the file and
// what is wrong with it.
GreyImage ReadPgm(const std::string& path);

// A bitmap whose every pixel is grey at its level: red, green and blue equal.
std::unique_ptr<TBitmap> ToBitmap(const GreyImage& image);

}  // namespace pictures
