#pragma once

#include "platform/streaming/TComponent.h"

class QWidget;
namespace streaming {
struct ClassInfo;
}

// A control on a form: a toolkit widget placed at Left, Top with a Width and Height, in pixels of
// its form's client area. Each kind of control is made with its form, which places the widget, and
// holds its widget with the widget's own type (a controls::GuardedWidget). The widget belongs to
// the form's window, as every widget belongs to its parent; the control only guards it. Whichever
// goes first, nothing is left dangling: the control deletes the widget if the window has not, so a
// widget may refer back to its control; once the window has deleted it, Widget() is null and every
// setter changes nothing.
class TControl : public TComponent {
 public:
  static constexpr const char* kClassName = "TControl";
  // The class as a stored definition names it, with its properties.
  static streaming::ClassInfo StoredClass();

  void SetLeft(int left) noexcept;
  void SetTop(int top) noexcept;
  void SetWidth(int width) noexcept;
  void SetHeight(int height) noexcept;

  // Null once the widget is gone with its window.
  virtual QWidget* Widget() const = 0;

 protected:
  TControl() = default;
};
