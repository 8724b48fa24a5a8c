#pragma once

#include <QColor>
#include <vector>

class QWidget;

namespace controls {

// Gives `button` the application's style with a mark on top while the Tab or Backtab key gave it
// the focus: its outermost ring of pixels, but for the four corner pixels, in one colour that
// stands at 3:1 or more (WCAG 2.2's contrast of a focus mark) against each pixel the style draws
// there for the button unfocused. Everything else is the style's own. The style goes with the
// button.
void MarkKeyboardFocus(QWidget& button);

// The colour of a mark drawn over the colours `under`: `preferred`, or the nearest of its blends
// towards black or white, that stands at 3:1 or more against each of them; when none does, the
// one that stands furthest from the closest of them.
QColor MarkColour(const QColor& preferred, const std::vector<QColor>& under);

}  // namespace controls
