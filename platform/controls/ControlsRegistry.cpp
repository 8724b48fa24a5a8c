/*
 * Builds the one table of control classes that a stored definition is read against, pairing each
 * class with its base and its stored description.
 */
#include "ControlsRegistry.h"

#include <vector>

#include "TButton.h"
#include "TControl.h"
#include "TForm.h"
#include "TImage.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/streaming/ClassRegistry.h"

namespace controls {

const streaming::ClassRegistry& ControlsRegistry() {
  using streaming::Registered;
  // Built on the first call; later calls return the same object, so references to it stay valid.
  static const NeverDestroyed<streaming::ClassRegistry> registry(
      std::vector<streaming::RegisteredClass>{
          Registered<TForm, TComponent>(TForm::StoredClass()),
          Registered<TControl, TComponent>(TControl::StoredClass()),
          Registered<TImage, TControl>(TImage::StoredClass()),
          Registered<TButton, TControl>(TButton::StoredClass())});
  return *registry;
}

}  // namespace controls
