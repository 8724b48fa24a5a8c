#include "TControl.h"

#include <QWidget>

#include "platform/streaming/Properties.h"

TControl::TControl(std::unique_ptr<QWidget> widget) : widget_(widget.release()) {}

TControl::~TControl() = default;

void TControl::SetLeft(int left) noexcept {
  widget_.Apply([&](QWidget& w) { w.move(left, w.y()); });
}
void TControl::SetTop(int top) noexcept {
  widget_.Apply([&](QWidget& w) { w.move(w.x(), top); });
}
void TControl::SetWidth(int width) noexcept {
  widget_.Apply([&](QWidget& w) { w.resize(width, w.height()); });
}
void TControl::SetHeight(int height) noexcept {
  widget_.Apply([&](QWidget& w) { w.resize(w.width(), height); });
}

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
