#include "ControlsRegistry.h"

#include <vector>

#include "TButton.h"
#include "TControl.h"
#include "TForm.h"
#include "TImage.h"
#include "platform/graphics/NeverDestroyed.h"
#include "platform/streaming/ClassRegistry.h"

namespace controls {

const streaming::ClassRegistry& ControlsRegistry() {
  static const NeverDestroyed<streaming::ClassRegistry> registry(
      std::vector<streaming::ClassInfo>{TForm::StoredClass(), TControl::StoredClass(),
                                        TImage::StoredClass(), TButton::StoredClass()});
  return *registry;
}

}  // namespace controls
