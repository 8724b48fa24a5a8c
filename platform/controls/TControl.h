#pragma once

#include <memory>

#include "platform/streaming/TComponent.h"

class QWidget;
namespace streaming {
struct ClassInfo;
}

// A control on a form: a toolkit widget placed at Left, Top with a Width and Height, in pixels of
// its parent's client area. The widget belongs to the form's window, as every widget belongs to
// its parent; the control only points at it. Whichever goes first, nothing is left dangling: the
// control's destructor deletes the widget if the window has not, so a widget may refer back to its
// control; once the window has deleted it, Widget() is null and the control leaves it alone.
class TControl : public TComponent {
 public:
  static constexpr const char* kClassName = "TControl";
  // The class as a stored definition names it, with its properties.
  static streaming::ClassInfo StoredClass();

  ~TControl() override;

  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);

  // Null once the widget is gone with its window.
  QWidget* Widget() const { return widget_; }

 protected:
  // Hands `widget` to `parent`'s client area, whose tree owns it from then on. `parent` must be
  // able to hold controls (a form); throws std::invalid_argument otherwise.
  TControl(TComponent& parent, std::unique_ptr<QWidget> widget);

 private:
  QWidget* widget_;
};
