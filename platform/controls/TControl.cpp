#include "TControl.h"

#include <QWidget>
#include <stdexcept>

#include "TForm.h"

namespace {

QWidget* ClientOf(TComponent& parent) {
  if (auto* form = dynamic_cast<TForm*>(&parent)) return form->Client();
  throw std::invalid_argument("only a form can hold controls, and " + parent.Name() +
                              " is not one");
}

}  // namespace

TControl::TControl(TComponent& parent, std::unique_ptr<QWidget> widget)
    : widget_(std::move(widget)) {
  widget_->setParent(ClientOf(parent));
  widget_->show();
}

TControl::~TControl() = default;

void TControl::SetLeft(int left) {
  widget_->move(left, widget_->y());
}
void TControl::SetTop(int top) {
  widget_->move(widget_->x(), top);
}
void TControl::SetWidth(int width) {
  widget_->resize(width, widget_->height());
}
void TControl::SetHeight(int height) {
  widget_->resize(widget_->width(), height);
}
