// Any bytes given to the definition reader either build the test form or throw DefinitionError.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/streaming/DefinitionError.h"
#include "support/TestClasses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testclasses::TTestForm form;
  try {
    streaming::ReadForm(std::span<const std::uint8_t>(data, size), testclasses::TestRegistry(),
                        form, testclasses::TestFormClass());
    if (form.Widget1 != nullptr && form.Widget1->onPoke) form.Widget1->onPoke(form.Widget1);
  } catch (const DefinitionError&) {
  }
  return 0;
}
