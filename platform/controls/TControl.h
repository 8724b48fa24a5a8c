#pragma once

#include <memory>

#include "platform/streaming/TComponent.h"

class QWidget;

// A control on a form: a toolkit widget placed at Left, Top with a Width and Height, in pixels of
// its parent's client area. It owns its widget.
class TControl : public TComponent {
 public:
  ~TControl() override;

  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);

  QWidget* Widget() const { return widget_.get(); }

 protected:
  // Places `widget` inside `parent`, which must be able to hold controls (a form); throws
  // std::invalid_argument otherwise.
  TControl(TComponent& parent, std::unique_ptr<QWidget> widget);

 private:
  std::unique_ptr<QWidget> widget_;
};
