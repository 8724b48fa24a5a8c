#include "ControlsRegistry.h"

#include "TButton.h"
#include "TControl.h"
#include "TForm.h"
#include "TImage.h"

const streaming::ClassRegistry& ControlsRegistry() {
  static const streaming::ClassRegistry registry = [] {
    streaming::ClassRegistry r;
    r.Add(TForm::Class());
    r.Add(TControl::Class());
    r.Add(TImage::Class());
    r.Add(TButton::Class());
    return r;
  }();
  return registry;
}
