#include "LoadForm.h"

#include <stdexcept>

#include "ControlsRegistry.h"
#include "platform/streaming/FormResources.h"

namespace controls {

void LoadFormFrom(TForm& form, const streaming::FormClass& formClass) {
  const auto definition = streaming::FindFormResource(formClass.name);
  if (definition.empty()) {
    throw std::runtime_error("the program holds no stored definition for " + formClass.name);
  }
  streaming::ReadForm(definition, ControlsRegistry(), form, formClass);
  // Its pictures are decoded into their bitmaps: the 1.9 MiB of picture blocks leave memory.
  streaming::ReleaseFormResourcePages(definition);
  form.Loaded();
}

}  // namespace controls
