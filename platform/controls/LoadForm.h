#pragma once

#include <memory>
#include <string_view>

#include "TForm.h"
#include "platform/streaming/FormReader.h"

namespace controls {

// Reads the stored definition the program holds for `formClass` into `form`, then finishes it
// (tab order, scroll range). Throws DefinitionError for a fault in the definition, and
// std::runtime_error when the program holds none.
void LoadFormFrom(TForm& form, const streaming::FormClass& formClass);

// The class of form Form as the reader sees it: its name, TForm's properties, its published table.
template <typename Form>
streaming::FormClass FormClassOf() {
  static_assert(std::string_view(Form::kClassName) != TForm::kClassName,
                "a form class names itself in kClassName");
  return streaming::FormClassFor<Form, TForm>(Form::kClassName, Form::Published());
}

// A new form of class Form, built from its stored definition; throws as LoadFormFrom does.
template <typename Form>
std::unique_ptr<Form> LoadForm() {
  auto form = std::make_unique<Form>();
  LoadFormFrom(*form, FormClassOf<Form>());
  return form;
}

}  // namespace controls
