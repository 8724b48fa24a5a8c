#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ClassType.h"
#include "DefinitionTree.h"
#include "TComponent.h"

namespace streaming {

class LoadContext;

// One property: `read` checks the stored value (its kind, range, choices, the method it names, the
// picture it holds) and, given a target, sets it there; given none, it changes nothing. It throws
// std::exception naming what is wrong, the same with a target or without.
struct PropertyInfo {
  std::string name;
  std::function<void(const Value& value, const LoadContext& context, TComponent* target)> read;
};

// A class as a stored definition names it, declared by the class itself.
struct ClassInfo {
  std::string name;
  std::string parent;  // whose properties this class inherits; empty for none
  // Its C++ type: TypeOf<C>() for a class that a definition cannot create, such as the form
  // itself, MadeIn<C, Holder>() for one it creates inside a Holder.
  ClassType type;
  std::vector<PropertyInfo> properties;
};

// A class as the registry holds it: its table, and the C++ class it derives from directly.
struct RegisteredClass {
  ClassInfo info;
  ClassType base;
};

// Class C, whose table is `info`, derived from Base: the compiler checks that Base is a base of C,
// and this that the table is C's. Throws std::logic_error for a table of another type.
template <typename C, typename Base>
RegisteredClass Registered(ClassInfo info) {
  static_assert(std::is_base_of_v<Base, C> && !std::is_same_v<Base, C>, "Base is a base of C");
  if (!(info.type == TypeOf<C>())) {
    throw std::logic_error(info.name + " is registered with another C++ class than its table's");
  }
  return {std::move(info), TypeOf<Base>()};
}

// The classes a definition may name, with their properties.
class ClassRegistry {
 public:
  // Throws std::logic_error for a name given twice, or a parent that is not the registered class
  // of the class's C++ base (a class with no parent has a base that is not registered).
  explicit ClassRegistry(std::vector<RegisteredClass> classes);

  const ClassInfo* Find(std::string_view name) const;
  // Every registered class's name, in alphabetical order.
  std::vector<std::string> Names() const;
  // The class registered with exactly this type; null when none is.
  const ClassInfo* Find(ClassType type) const;
  // Whether `type` is `base` or derives from it, walking from `type` through the C++ base each
  // class is registered with. A type that is not registered derives from nothing but itself.
  bool Derives(ClassType type, ClassType base) const;
  // Looks in the class and then in its parents.
  const PropertyInfo* FindProperty(const ClassInfo& info, std::string_view property) const;

 private:
  const RegisteredClass* Registration(ClassType type) const;

  std::map<std::string, RegisteredClass, std::less<>> classes_;
};

}  // namespace streaming
