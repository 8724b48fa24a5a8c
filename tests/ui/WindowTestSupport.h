#pragma once

#include <QImage>
#include <QWidget>
#include <vector>

#include "platform/graphics/Color.h"

namespace windowtest {

// What the screen shows of `widget`, read back from the window's surface after the pending
// events (and so the pending paints) are processed. Not QWidget::grab, which paints anew and
// would hide a repaint that was never asked for.
QImage OnScreen(QWidget& widget);

// The image's pixels as colours, row 0 first.
std::vector<TColor> Colours(const QImage& image);

// Lets the event loop paint what it has been asked to.
void Settle();

}  // namespace windowtest
