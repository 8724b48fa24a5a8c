#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "ClassRegistry.h"
#include "PublishedTable.h"
#include "TComponent.h"

namespace streaming {

// The class of the form being read: its own name, its C++ type, its C++ base (a registered class,
// whose properties it has) and its published table (the type's own). Made by FormClassFor.
struct FormClass {
  std::string name;
  ClassType type;
  ClassType base;
  const PublishedTable& published;
};

// The form class Form, derived from the registered class Base; the compiler checks the derivation.
template <typename Form, typename Base>
FormClass FormClassFor(std::string name, const PublishedTable& published) {
  static_assert(std::is_base_of_v<Base, Form> && !std::is_same_v<Base, Form>,
                "Base is a base of Form");
  return {std::move(name), TypeOf<Form>(), TypeOf<Base>(), published};
}

// What a property's check and setter may ask of the load in progress.
class LoadContext {
 public:
  // `form` is null while a definition is only checked.
  LoadContext(TComponent* form, const FormClass& formClass) : form_(form), class_(formClass) {}

  // Throws when the form class publishes no method of that name.
  void CheckMethod(const std::string& name) const;
  // The form's published method of that name, bound to the form; throws when there is none.
  TNotifyEvent Method(const std::string& name) const;

 private:
  const PublishedMethod& Find(const std::string& name) const;

  TComponent* form_;
  const FormClass& class_;
};

// Builds `form`, an object of formClass's type, from its stored definition: sets the form's
// properties, creates each object by its class name through `registry` (the form owns them all),
// sets their properties, fills the form's published fields and binds events to its published
// methods. Each object's class is checked, by its C++ type, against the object it stands in and
// the field it fills before it is made; its properties' values are checked after, each before its
// setter runs, and no setter can refuse a value its check passed.
//
// Every fault throws DefinitionError with its line and what is wrong. The form is then half-built:
// the caller discards it.
void ReadForm(std::span<const std::uint8_t> definition, const ClassRegistry& registry,
              TComponent& form, const FormClass& formClass);

// Checks the definition as ReadForm reads it, through the same checks in the same order, creating
// nothing and calling no setter: the class names and types, where each object stands, the
// property names and their values (pictures are decoded into pictures of the check's own), the
// published fields and methods. Throws the DefinitionError that ReadForm would; since no setter
// can refuse a value, ReadForm loads whatever this passes.
void CheckForm(std::span<const std::uint8_t> definition, const ClassRegistry& registry,
               const FormClass& formClass);

}  // namespace streaming
