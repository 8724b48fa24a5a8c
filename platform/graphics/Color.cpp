#include "Color.h"

#include <array>

namespace {

// Until the controls layer reads the desktop's palette: a light grey face, black text.
std::array<TColor, kSystemColorCount> systemColors = {RGB(240, 240, 240), RGB(0, 0, 0)};

}  // namespace

void SetSystemColor(SystemColor role, TColor rgb) {
  systemColors[static_cast<std::size_t>(role)] = rgb & 0xFFFFFFu;
}

TColor ResolveColor(TColor color) {
  const TColor index = color & 0x7FFFFFFFu;
  if ((color & 0x80000000u) != 0 && index < kSystemColorCount) return systemColors[index];
  return color & 0xFFFFFFu;
}
