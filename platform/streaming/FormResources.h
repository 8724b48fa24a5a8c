#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The stored definitions built into the program, one per form class, found by the class's name.
namespace streaming {

// Called from the generated source that holds a definition's bytes.
struct RegisterFormResource {
  RegisterFormResource(std::string_view formClass, std::span<const std::uint8_t> definition);
};

// Empty when the program holds no definition for the class.
std::span<const std::uint8_t> FindFormResource(std::string_view formClass);

}  // namespace streaming
