#include "MainIcon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>

namespace controls {

namespace {

const char* const* registeredIcon = nullptr;

// The value of one hexadecimal digit, or -1.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// `#RRGGBB` and nothing after it, as an opaque pixel.
std::optional<QRgb> PlainColour(const char* text) {
  if (text[0] != '#' || std::strlen(text) != 7) return std::nullopt;
  QRgb rgb = 0;
  for (int k = 1; k < 7; ++k) {
    const int digit = HexDigit(text[k]);
    if (digit < 0) return std::nullopt;
    rgb = rgb << 4 | static_cast<QRgb>(digit);
  }
  return 0xFF000000u | rgb;
}

// The image of an XPM in the plain form, nothing for any other.
std::optional<QImage> ReadPlainXpm(const char* const* xpm) {
  int width = 0, height = 0, colours = 0, charsPerPixel = 0;
  char after = 0;
  if (std::sscanf(xpm[0], "%d %d %d %d%c", &width, &height, &colours, &charsPerPixel, &after) !=
          4 ||
      charsPerPixel != 1 || width < 1 || height < 1 || width > 256 || height > 256 || colours < 1 ||
      colours > 256) {
    return std::nullopt;
  }
  // Each character's pixel; 0, which no opaque pixel is, for a character that names none.
  std::array<QRgb, 256> palette{};
  for (int k = 1; k <= colours; ++k) {
    const char* line = xpm[k];
    if (line[0] == 0 || std::strncmp(line + 1, " c ", 3) != 0) return std::nullopt;
    const std::optional<QRgb> colour = PlainColour(line + 4);
    if (!colour) return std::nullopt;
    palette[static_cast<unsigned char>(line[0])] = *colour;
  }
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    const char* row = xpm[1 + colours + y];
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    // A row that ends early ends in a 0, which names no pixel.
    for (int x = 0; x < width; ++x) {
      out[x] = palette[static_cast<unsigned char>(row[x])];
      if (out[x] == 0) return std::nullopt;
    }
    if (row[width] != 0) return std::nullopt;
  }
  return image;
}

}  // namespace

RegisterMainIcon::RegisterMainIcon(const char* const* xpm) {
  registeredIcon = xpm;
}

QPixmap PixmapOfXpm(const char* const* xpm) {
  if (std::optional<QImage> image = ReadPlainXpm(xpm)) return QPixmap::fromImage(*image);
  return QPixmap(xpm);
}

QIcon MainIcon() {
  return registeredIcon == nullptr ? QIcon() : QIcon(PixmapOfXpm(registeredIcon));
}

}  // namespace controls
