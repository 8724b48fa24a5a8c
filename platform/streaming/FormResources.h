#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The stored definitions built into the program, one per form class, found by the class's name.
namespace streaming {

// Called from the generated source that holds a definition's bytes, or from wherever else a
// definition is made; the bytes must live as long as the program.
struct RegisterFormResource {
  RegisterFormResource(std::string_view formClass, std::span<const std::uint8_t> definition);
};

// Empty when the program holds no definition for the class.
std::span<const std::uint8_t> FindFormResource(std::string_view formClass);

// Whether `bytes` lie wholly in a read-only segment that the program file (or a library's) maps,
// where a page that leaves memory is read again from the file when next touched.
bool IsConstantProgramData(std::span<const std::uint8_t> bytes);

// Once a form is read its definition is not needed: when it is constant data of the program file,
// the pages that lie wholly inside it leave memory, to be read again from the file if the
// definition is ever read again. Any other definition is left as it is: its pages would come back
// as zeros.
void ReleaseFormResourcePages(std::span<const std::uint8_t> definition);

}  // namespace streaming
