#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "ClassRegistry.h"
#include "PublishedTable.h"
#include "TComponent.h"

namespace streaming {

// The class of the form being read: its own name, the registered class whose properties it
// has, and its published table.
struct FormClass {
  std::string name;
  std::string base;
  const PublishedTable& published;
};

// What a property's setter may ask of the load in progress.
class LoadContext {
 public:
  LoadContext(TComponent& form, const FormClass& formClass) : form_(form), class_(formClass) {}

  // The form's published method of that name, bound to the form; throws when there is none.
  TNotifyEvent Method(const std::string& name) const;

 private:
  TComponent& form_;
  const FormClass& class_;
};

// Builds `form` from its stored definition: sets the form's properties, creates each object by
// its class name through `registry` (the form owns them all), sets their properties, fills the
// form's published fields and binds events to its published methods, all by name.
//
// Every fault throws DefinitionError with its line and what is wrong. The form is then half-built:
// the caller discards it.
void ReadForm(std::span<const std::uint8_t> definition, const ClassRegistry& registry,
              TComponent& form, const FormClass& formClass);

}  // namespace streaming
