#pragma once

#include <string_view>

#include "FormReader.h"

// The form classes a program holds, found by name: what the build's check of a stored definition
// needs to know of the form it describes.
namespace streaming {

// Called once per form class, from the unit that defines it.
struct RegisterFormClass {
  explicit RegisterFormClass(const FormClass& formClass);
};

// Null when the program holds no form class of that name.
const FormClass* FindFormClass(std::string_view name);

}  // namespace streaming
