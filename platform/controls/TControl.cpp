#include "TControl.h"

#include <QWidget>
#include <stdexcept>

#include "TForm.h"
#include "platform/streaming/Properties.h"

namespace {

QWidget* ClientOf(TComponent& parent) {
  auto* form = dynamic_cast<TForm*>(&parent);
  if (form == nullptr) {
    throw std::invalid_argument("only a form can hold controls, and " + parent.Name() +
                                " is not one");
  }
  if (form->Client() == nullptr)
    throw std::invalid_argument(parent.Name() + " has lost its window");
  return form->Client();
}

}  // namespace

TControl::TControl(TComponent& parent, std::unique_ptr<QWidget> widget) {
  QWidget* client = ClientOf(parent);
  widget_ = widget.release();
  widget_->setParent(client);
  // The widget never outlives the control, so the hook may refer to it.
  QObject::connect(widget_, &QObject::destroyed, [this] { widget_ = nullptr; });
  // On a window already on screen it shows at once. Any other shows with its window, by then
  // placed and sized by the definition: shown now, it would work out a size of its own from its
  // text, and load a font for that.
  if (client->isVisible()) widget_->show();
}

TControl::~TControl() {
  delete widget_;
}

void TControl::SetLeft(int left) {
  if (widget_) widget_->move(left, widget_->y());
}
void TControl::SetTop(int top) {
  if (widget_) widget_->move(widget_->x(), top);
}
void TControl::SetWidth(int width) {
  if (widget_) widget_->resize(width, widget_->height());
}
void TControl::SetHeight(int height) {
  if (widget_) widget_->resize(widget_->width(), height);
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
