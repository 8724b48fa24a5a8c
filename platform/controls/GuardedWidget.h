#pragma once

#include <functional>

class QObject;

namespace controls {

// Calls `gone` when `object` is destroyed, however that happens.
void WhenDestroyed(QObject& object, std::function<void()> gone);

// A widget that its parent's tree may delete at any time, reached only through here: once it is
// gone, every change to it is skipped in this one place, so no setter has to look. If the tree has
// not deleted it, it goes with the guard, so it never outlives its owner and may refer back to it.
template <typename W>
class GuardedWidget {
 public:
  explicit GuardedWidget(W* widget) : widget_(widget) {
    WhenDestroyed(*widget_, [this] { widget_ = nullptr; });
  }
  ~GuardedWidget() { delete widget_; }
  GuardedWidget(const GuardedWidget&) = delete;
  GuardedWidget& operator=(const GuardedWidget&) = delete;

  // Runs `change` on the widget while it lives; does nothing once it is gone.
  template <typename Change>
  void Apply(Change&& change) const {
    if (widget_ != nullptr) change(*widget_);
  }

  // Null once the widget is gone.
  W* Get() const { return widget_; }

 private:
  W* widget_;
};

}  // namespace controls
