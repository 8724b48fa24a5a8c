/*
 * Turns screenshot bytes into pixels and searches them for an exact picture, comparing colours
 * through the same helper at both steps.
 */
#include "Screen.h"

#include <algorithm>

#include "support/ImageColours.h"

namespace screen {

using testsupport::Colours;

QImage Decoded(const std::string& png) {
  return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()))
      .convertToFormat(QImage::Format_RGB32);
}

std::optional<QPoint> Find(const QImage& shot, const std::vector<TColor>& picture, int width) {
  const int height = static_cast<int>(picture.size()) / width;
  // A null shot, as from a failed decode, is 0 wide and ends here.
  if (width > shot.width() || height > shot.height()) return std::nullopt;
  // One row of the picture's middle picks the candidates; the whole picture decides.
  const int probe = height / 2;
  const auto probeRow = picture.begin() + probe * width;
  // y is the probe row, so corners stay inside the shot: 5 picture rows in 10 give y 2 to 7,
  // corners 0 to 5.
  for (int y = probe; y <= shot.height() - (height - probe); ++y) {
    const std::vector<TColor> row = Colours(shot, QRect(0, y, shot.width(), 1));
    // Resuming one pixel on also tries overlapping matches.
    for (auto at = std::search(row.begin(), row.end(), probeRow, probeRow + width); at != row.end();
         at = std::search(at + 1, row.end(), probeRow, probeRow + width)) {
      const QPoint corner(static_cast<int>(at - row.begin()), y - probe);
      if (Colours(shot, QRect(corner, QSize(width, height))) == picture) return corner;
    }
  }
  return std::nullopt;
}

}  // namespace screen
