/*
 * Gathers the four classes' own StoredClass() descriptions into one registry, built on the first
 * call and shared by later ones.
 */
#include "ControlsRegistry.h"

#include "TButton.h"
#include "TControl.h"
#include "TForm.h"
#include "TImage.h"
#include "platform/streaming/ClassRegistry.h"

const streaming::ClassRegistry& ControlsRegistry() {
  static const streaming::ClassRegistry registry({TForm::StoredClass(), TControl::StoredClass(),
                                                  TImage::StoredClass(), TButton::StoredClass()});
  return registry;
}
