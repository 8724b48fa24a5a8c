/*
 * Moves and sizes a control through whatever widget its derived class returns, and describes those
 * setters as stored properties.
 */
#include "TControl.h"

#include <QWidget>

#include "platform/streaming/Properties.h"

// Each setter passes the widget's current value for the other coordinate, so Left and Top can be
// set in either order.
void TControl::SetLeft(int left) noexcept {
  if (QWidget* w = Widget()) w->move(left, w->y());
}
void TControl::SetTop(int top) noexcept {
  if (QWidget* w = Widget()) w->move(w->x(), top);
}
void TControl::SetWidth(int width) noexcept {
  if (QWidget* w = Widget()) w->resize(width, w->height());
}
void TControl::SetHeight(int height) noexcept {
  if (QWidget* w = Widget()) w->resize(w->width(), height);
}

// TButton and TImage name this class in theirs and do not repeat these properties.
streaming::ClassInfo TControl::StoredClass() {
  using P = streaming::Properties<TControl>;
  return {kClassName,
          "",
          streaming::TypeOf<TControl>(),
          {P::Integer("Left", -32768, 32767, &TControl::SetLeft),
           P::Integer("Top", -32768, 32767, &TControl::SetTop),
           P::Integer("Width", 0, 32767, &TControl::SetWidth),
           P::Integer("Height", 0, 32767, &TControl::SetHeight)}};
}
