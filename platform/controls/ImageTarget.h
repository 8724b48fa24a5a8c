#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <optional>

class QPainter;

namespace controls {

// The pixels a painter draws into, when it draws straight into an image of opaque 32-bit words
// (0xFFRRGGBB) at one pixel to one, shifted by whole pixels and no more: what a window's own
// pixels are on the usual displays. A paint may then write its pixels there itself, within `clip`,
// as the painter would have drawn them, with no copy in between.
struct ImageTarget {
  QImage* image;
  // Where the painted widget's (0, 0) lies in the image.
  QPoint origin;
  // What the painter may change, in the image's coordinates.
  QRegion clip;
};

// Nothing for any other painter: one that scales (a scale factor above 1), draws into a pixmap or
// through another engine, into pixels of another format, or with its own clip, opacity or
// composition; those paint as usual.
std::optional<ImageTarget> ImageTargetOf(const QPainter& painter);

}  // namespace controls
