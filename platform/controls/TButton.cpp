#include "TButton.h"

#include <QPointer>
#include <QPushButton>
#include <cstdio>
#include <exception>

#include "FocusMarkStyle.h"
#include "TForm.h"
#include "platform/streaming/Properties.h"

namespace {

// Runs one of the program's event handlers, if set; an exception it throws, of any type, is
// reported on standard error and the event loop goes on. Out through the toolkit's event dispatch
// it would end the program.
void RunHandler(const TNotifyEvent& handler, TObject* sender) {
  try {
    if (handler) handler(sender);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "edgemaps: %s\n", e.what());
  } catch (...) {
    std::fputs("edgemaps: a click handler failed with an exception that says nothing of why\n",
               stderr);
  }
}

}  // namespace

TButton::TButton(TForm& form) : button_(std::make_unique<QPushButton>()) {
  form.Join(*this);
  button_.Apply([this](QPushButton& button) {
    // Return and Enter click the focused button too, as on most desktops; it never becomes the
    // window's default button.
    button.setAutoDefault(true);
    controls::MarkKeyboardFocus(button);
    QObject::connect(&button, &QPushButton::clicked, [this] { RunHandler(onClick_, this); });
  });
}

TButton::~TButton() = default;

QWidget* TButton::Widget() const {
  return button_.Get();
}

std::string TButton::Caption() const {
  std::string caption;
  button_.Apply([&](QPushButton& button) { caption = button.text().toStdString(); });
  return caption;
}
void TButton::SetCaption(const std::string& caption) noexcept {
  button_.Apply([&](QPushButton& button) { button.setText(QString::fromStdString(caption)); });
}

streaming::ClassInfo TButton::StoredClass() {
  using P = streaming::Properties<TButton>;
  return {kClassName,
          TControl::kClassName,
          streaming::MadeIn<TButton, TForm>(),
          {P::String("Caption", &TButton::SetCaption),
           P::Integer("TabOrder", 0, 32767, &TButton::SetTabOrder),
           P::Event("OnClick", &TButton::SetOnClick)}};
}
