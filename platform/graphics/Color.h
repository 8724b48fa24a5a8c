#pragma once

#include <array>
#include <cstdint>

// A colour value: red in bits 0-7, green in 8-15, blue in 16-23. The top byte is zero for an
// ordinary colour; a set top bit marks a system colour, which names a role (the face of a button)
// whose value the desktop decides.
using TColor = std::uint32_t;

inline constexpr TColor CLR_INVALID = 0xFFFFFFFFu;

// Only the low 8 bits of each argument count.
constexpr TColor RGB(unsigned red, unsigned green, unsigned blue) {
  return (red & 0xFFu) | (green & 0xFFu) << 8 | (blue & 0xFFu) << 16;
}

constexpr std::uint8_t GetRValue(TColor color) {
  return static_cast<std::uint8_t>(color);
}
constexpr std::uint8_t GetGValue(TColor color) {
  return static_cast<std::uint8_t>(color >> 8);
}
constexpr std::uint8_t GetBValue(TColor color) {
  return static_cast<std::uint8_t>(color >> 16);
}

// The low three bytes in reverse order, the top byte dropped: 0x..BBGGRR becomes 0x00RRGGBB and
// 0x..RRGGBB becomes 0x00BBGGRR. Between a colour value and the 0xRRGGBB words of toolkits and
// screens, and from the blue, green, red bytes of a stored pixel read as a little-endian word.
namespace graphics {
constexpr std::uint32_t SwapRedAndBlue(std::uint32_t word) {
  return (word >> 24 | (word >> 8 & 0xFF00u) | (word << 8 & 0xFF0000u) | word << 24) >> 8;
}
}  // namespace graphics

enum class SystemColor : std::uint8_t { BtnFace, WindowText };
inline constexpr int kSystemColorCount = 2;

namespace graphics {
constexpr TColor SystemColorValue(SystemColor role) {
  return 0x80000000u | static_cast<TColor>(role);
}
}  // namespace graphics

inline constexpr TColor clBtnFace = graphics::SystemColorValue(SystemColor::BtnFace);
inline constexpr TColor clWindowText = graphics::SystemColorValue(SystemColor::WindowText);

// What the desktop paints each role with, by role.
using SystemColors = std::array<TColor, kSystemColorCount>;

namespace graphics {

// The desktop's colours, read once when the application starts; until then a light grey face and
// black text.
void UseDesktopColors(const SystemColors& colors);

// `color` resolved against `colors` and cut to 24 bits: a known role gives its colour.
TColor ResolveColor(TColor color, const SystemColors& colors);
// The same against the desktop's colours.
TColor ResolveColor(TColor color);

}  // namespace graphics

// The 24-bit colour that a pixel stores for `color`: an ordinary colour unchanged, a system
// colour resolved, anything else (CLR_INVALID among them) cut to its low 24 bits.
inline TColor ColorToRGB(TColor color) {
  return (color >> 24) == 0 ? color : graphics::ResolveColor(color);
}
