#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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

// The classes a definition may name, with their properties.
class ClassRegistry {
 public:
  // Throws std::logic_error for a name given twice, or a parent that is not registered or whose
  // type the class's type does not derive from.
  explicit ClassRegistry(std::vector<ClassInfo> classes);

  const ClassInfo* Find(std::string_view name) const;
  // The class registered with exactly this type; null when none is.
  const ClassInfo* Find(ClassType type) const;
  // Looks in the class and then in its parents.
  const PropertyInfo* FindProperty(const ClassInfo& info, std::string_view property) const;

 private:
  std::map<std::string, ClassInfo, std::less<>> classes_;
};

}  // namespace streaming
