#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "TBitmap.h"
#include "TPicture.h"

// How a picture is stored with a window: its graphic's class name as a length-prefixed string
// (one length byte, then the characters), the image's length as an unsigned 32-bit little-endian
// number, then the image. The one graphic class is "TBitmap", stored as a BMP.
namespace graphics {

std::vector<std::uint8_t> WritePictureBlock(const TBitmap& bitmap);

// The image a block holds, once its class name and length are checked; a fault throws
// GraphicError.
std::span<const std::uint8_t> PictureBlockImage(std::span<const std::uint8_t> block);

// Gives `picture` the graphic in `block`. A fault throws GraphicError and leaves `picture` as it
// was.
void LoadPictureBlock(std::span<const std::uint8_t> block, TPicture& picture);

}  // namespace graphics
