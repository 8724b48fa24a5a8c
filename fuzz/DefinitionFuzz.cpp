// Any bytes given to the definition reader either build the test form or throw DefinitionError,
// and checking them alone refuses exactly what reading refuses, with the same words.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "platform/streaming/DefinitionError.h"
#include "support/TestClasses.h"

namespace {

template <typename Read>
std::optional<std::string> RefusalOf(Read read) {
  try {
    read();
  } catch (const DefinitionError& e) {
    return e.what();
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  testclasses::TTestForm form;
  const auto read = RefusalOf([&] {
    streaming::ReadForm(bytes, testclasses::TestRegistry(), form, testclasses::TestFormClass());
    if (form.Widget1 != nullptr && form.Widget1->onPoke) form.Widget1->onPoke(form.Widget1);
  });
  const auto checked = RefusalOf([&] {
    streaming::CheckForm(bytes, testclasses::TestRegistry(), testclasses::TestFormClass());
  });
  if (read != checked) {
    std::fprintf(stderr, "read: %s\nchecked: %s\n", read ? read->c_str() : "accepted",
                 checked ? checked->c_str() : "accepted");
    __builtin_trap();
  }
  return 0;
}
