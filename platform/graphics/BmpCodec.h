#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "TBitmap.h"

// The one BMP form the platform stores: 24 bits per pixel, uncompressed, no colour table, rows
// bottom-up in blue-green-red, each row padded to 4 bytes, a 14-byte file header and a 40-byte
// information header.
namespace graphics {

inline constexpr std::uint32_t kBmpHeadersSize = 54;

std::uint32_t BmpRowSize(int width);

std::vector<std::uint8_t> EncodeBmp(const TBitmap& bitmap);

// Accepts exactly the form above at any size a TBitmap allows; every size is checked against the
// data before anything is allocated. Anything else throws GraphicError naming the field.
std::unique_ptr<TBitmap> DecodeBmp(std::span<const std::uint8_t> bytes);

// A picture whose pixels are all one colour: the colour, as a cell holds it, and the size.
struct OneColour {
  TColor color;
  int width;
  int height;
};

// The image's one colour and size when every pixel has the same colour, nothing otherwise, read
// without making any cells. Refuses what DecodeBmp refuses, with the same GraphicError.
std::optional<OneColour> OneColourOfBmp(std::span<const std::uint8_t> bytes);

}  // namespace graphics
