#pragma once

#include <cstdint>

#include "platform/graphics/Color.h"
#include "platform/graphics/TPicture.h"

// The only ways a pass touches a picture. Each goes through the whole chain picture -> bitmap ->
// canvas -> Pixels on every call; the links are inline, so the chain costs a few loads.
namespace edge {

// The stored colour inside the picture, CLR_INVALID outside. Never notifies.
inline TColor ReadPixel(const TPicture& picture, int x, int y) {
  return picture.Bitmap().Canvas().Pixels(x, y);
}

// The red byte: the grey level of a grey pixel, and 255 (white) outside the picture.
inline std::uint8_t Sample(const TPicture& picture, int x, int y) {
  return GetRValue(ReadPixel(picture, x, y));
}

// Stores the colour inside the picture, drops it outside; notifies either way.
inline void WritePixel(TPicture& picture, int x, int y, TColor color) {
  picture.Bitmap().Canvas().Pixels(x, y) = color;
}

}  // namespace edge
