/*
 * Flattens a QImage, or a rectangle of it, into TColor values row by row, dropping alpha.
 */
#include "ImageColours.h"

namespace testsupport {

std::vector<TColor> Colours(const QImage& image, const QRect& area) {
  std::vector<TColor> colours;
  colours.reserve(static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()));
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      // QImage::pixel needs a position inside the image, so valid() is asked first; a position
      // outside still adds an entry.
      const QRgb p = image.valid(x, y) ? image.pixel(x, y) : 0xff000000u;
      colours.push_back(RGB(qRed(p), qGreen(p), qBlue(p)));
    }
  }
  return colours;
}

std::vector<TColor> Colours(const QImage& image) {
  return Colours(image, image.rect());
}

}  // namespace testsupport
