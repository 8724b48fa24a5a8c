#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The stored definitions built into the program, one per form class, found by the class's name.
namespace streaming {

// Called from the generated source that holds a definition's bytes; they must be constant data of
// the program file.
struct RegisterFormResource {
  RegisterFormResource(std::string_view formClass, std::span<const std::uint8_t> definition);
};

// Empty when the program holds no definition for the class.
std::span<const std::uint8_t> FindFormResource(std::string_view formClass);

// Once a form is read its definition is not needed: the pages that lie wholly inside `definition`
// (a span that FindFormResource gave) leave memory, to be read again from the program file if
// the definition is ever read again.
void ReleaseFormResourcePages(std::span<const std::uint8_t> definition);

}  // namespace streaming
