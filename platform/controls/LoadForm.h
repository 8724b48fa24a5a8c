#pragma once

#include <memory>

#include "TForm.h"
#include "platform/streaming/FormReader.h"

// Reads the stored definition the program holds for `formClass` into `form`, then finishes it
// (tab order, scroll range). Throws DefinitionError for a fault in the definition, and
// std::runtime_error when the program holds none.
void LoadFormFrom(TForm& form, const streaming::FormClass& formClass);

// A new form of class Form, built from its stored definition; throws as LoadFormFrom does.
template <typename Form>
std::unique_ptr<Form> LoadForm() {
  auto form = std::make_unique<Form>();
  LoadFormFrom(*form, {Form::kClassName, "TForm", Form::Published()});
  return form;
}
