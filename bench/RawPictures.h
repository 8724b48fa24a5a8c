#pragma once

#include <cstdint>

// The built-in pictures as the toolkit paints them, decoded at build time: rows of 0xFFRRGGBB
// words, row 0 first. In the order photograph, navy, brown and cream fill.
struct RawPicture {
  int width;
  int height;
  const std::uint32_t* pixels;
};

extern const RawPicture kRawPictures[];
extern const int kRawPictureCount;
