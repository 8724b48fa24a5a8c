#pragma once

#include <memory>

// The toolkit's weak pointer to an object of its tree; declared only, so that the code built on
// the controls never sees the toolkit's headers. Code that uses a guard includes <QPointer>.
template <class T>
class QPointer;

namespace controls {

// A widget that its parent's tree may delete at any time, held with its own type and reached only
// through here: once it is gone (the QPointer reads null), every change to it is skipped in this
// one place, so no setter has to look. If the tree has not deleted it, it goes with the guard, so
// it never outlives its owner and may refer back to it.
template <typename W>
class GuardedWidget {
 public:
  explicit GuardedWidget(std::unique_ptr<W> widget)
      : widget_(std::make_unique<QPointer<W>>(widget.release())) {}
  ~GuardedWidget() { delete widget_->data(); }
  GuardedWidget(const GuardedWidget&) = delete;
  GuardedWidget& operator=(const GuardedWidget&) = delete;

  // Runs `change` on the widget while it lives; does nothing once it is gone.
  template <typename Change>
  void Apply(Change&& change) const {
    if (W* widget = widget_->data()) change(*widget);
  }

  // Null once the widget is gone.
  W* Get() const { return widget_->data(); }

 private:
  std::unique_ptr<QPointer<W>> widget_;
};

}  // namespace controls
