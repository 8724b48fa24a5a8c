/*
 * Resolves system colours through a table, either the caller's or the shared one that
 * UseDesktopColors replaces.
 */
#include "Color.h"

namespace graphics {
namespace {

SystemColors desktopColors = {RGB(240, 240, 240), RGB(0, 0, 0)};

}  // namespace

void UseDesktopColors(const SystemColors& colors) {
  desktopColors = colors;
}

TColor ResolveColor(TColor color, const SystemColors& colors) {
  // 0x80000001 gives index 1, the second entry; CLR_INVALID gives 0x7FFFFFFF, past the table, and
  // ends as 0xFFFFFF.
  const TColor index = color & 0x7FFFFFFFu;
  if ((color & 0x80000000u) != 0 && index < kSystemColorCount) color = colors[index];
  // Cuts table entries too: one that is itself a system colour is not looked up again.
  return color & 0xFFFFFFu;
}

TColor ResolveColor(TColor color) {
  return ResolveColor(color, desktopColors);
}

}  // namespace graphics
