#pragma once

#include <cstdint>
#include <optional>

#include "platform/graphics/Color.h"
#include "platform/graphics/PixelRect.h"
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

// The same reads and writes over an area of the picture that its canvas has checked, once, to lie
// inside: they give and do what ReadPixel and WritePixel give and do there, and test nothing.
// Nothing when the area reaches outside; then a run goes through the tested calls above.
inline std::optional<TCanvas::InsideReads> ReadsInside(const TPicture& picture, PixelRect area) {
  return picture.Bitmap().Canvas().ReadsInside(area);
}

inline std::optional<TCanvas::InsideWrites> WritesInside(TPicture& picture, PixelRect area) {
  return picture.Bitmap().Canvas().WritesInside(area);
}

inline std::uint8_t Sample(const TCanvas::InsideReads& inside, int x, int y) {
  return GetRValue(inside.Pixels(x, y));
}

inline void WritePixel(TCanvas::InsideWrites& inside, int x, int y, TColor color) {
  inside.Pixels(x, y, color);
}

}  // namespace edge
