#pragma once

#include <string>

#include "GuardedWidget.h"
#include "TControl.h"

class QPushButton;
class TForm;

// A push button: clicked with the mouse, or with Space, Return or Enter when it has the focus.
class TButton : public TControl {
 public:
  static constexpr const char* kClassName = "TButton";
  // The class as a stored definition names it, with its properties.
  static streaming::ClassInfo StoredClass();

  explicit TButton(TForm& form);
  ~TButton() override;

  QWidget* Widget() const override;

  std::string Caption() const;
  void SetCaption(const std::string& caption) noexcept;
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int tabOrder) noexcept { tabOrder_ = tabOrder; }
  void SetOnClick(TNotifyEvent onClick) noexcept { onClick_ = std::move(onClick); }

 private:
  controls::GuardedWidget<QPushButton> button_;
  int tabOrder_ = 0;
  TNotifyEvent onClick_;
};
