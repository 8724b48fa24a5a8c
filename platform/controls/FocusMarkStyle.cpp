#include "FocusMarkStyle.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// WCAG 2.2's relative luminance, and the contrast ratio of two colours.
double Luminance(const QColor& colour) {
  const auto linear = [](int c) {
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  const QRgb rgb = colour.rgb();
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}
double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The default style outlines a button in the window colour darkened 1.4 times, and one with the
// keyboard focus in the highlight darkened 1.25 times: 2.35:1 apart in the standard palette. The
// mark keeps that colour's hue and is darkened (lightened against a dark outline) to 3:1.
QColor MarkColour(const QPalette& palette) {
  const QColor unfocused = palette.color(QPalette::Window).darker(140);
  QColor mark = palette.color(QPalette::Highlight).darker(125);
  const bool darken = Luminance(mark) <= Luminance(unfocused);
  for (int step = 0; step < 64 && Contrast(mark, unfocused) < 3.0; ++step) {
    mark = darken ? mark.darker(105) : mark.lighter(105);
  }
  return mark;
}

class Style : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    const State keyboardFocus = State_HasFocus | State_KeyboardFocusChange;
    if (element != PE_PanelButtonCommand || (option->state & keyboardFocus) != keyboardFocus)
      return;
    // The outline again, where and as the default style draws it, in the mark's colour: the rest
    // of the focused look stays the style's own.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(0.5, -0.5);
    painter->setPen(MarkColour(option->palette));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(option->rect.adjusted(0, 1, -1, 0)), 2.0, 2.0);
    painter->restore();
  }
};

}  // namespace

void MarkFocusAtThreeToOne(QWidget& button) {
  auto* style = new Style;
  style->setParent(&button);
  button.setStyle(style);
}
