#include "TButton.h"

#include <QPushButton>

#include "FocusMarkStyle.h"
#include "RunHandler.h"
#include "TForm.h"
#include "platform/streaming/Properties.h"

TButton::TButton(TComponent& parent) : TControl(parent, std::make_unique<QPushButton>()) {
  // Return and Enter click the focused button too, as on most desktops; it never becomes the
  // window's default button.
  Button()->setAutoDefault(true);
  controls::MarkKeyboardFocus(*Button());
  QObject::connect(Button(), &QPushButton::clicked, [this] { RunHandler(onClick_, this); });
}

QPushButton* TButton::Button() const {
  return static_cast<QPushButton*>(Widget());
}

std::string TButton::Caption() const {
  return Button() ? Button()->text().toStdString() : std::string();
}
void TButton::SetCaption(const std::string& caption) {
  if (Button()) Button()->setText(QString::fromStdString(caption));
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
