#pragma once

#include <QImage>
#include <QRect>
#include <vector>

#include "platform/graphics/Color.h"

namespace testsupport {

// The pixels of `image` in `area`, row 0 first; black where the area reaches beyond the image.
std::vector<TColor> Colours(const QImage& image, const QRect& area);
// Every pixel of `image`, row 0 first.
std::vector<TColor> Colours(const QImage& image);

}  // namespace testsupport
