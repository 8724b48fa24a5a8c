#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DefinitionTree.h"
#include "TComponent.h"

namespace streaming {

class LoadContext;

// One property: `check` looks at the stored value alone (its kind, range, choices, the method it
// names) and changes nothing; `set` sets the checked value. Both throw std::exception naming what
// is wrong.
struct PropertyInfo {
  std::string name;
  std::function<void(const Value& value, const LoadContext& context)> check;
  std::function<void(TComponent& target, const Value& value, const LoadContext& context)> set;
};

// A class as a stored definition names it, declared by the class itself.
struct ClassInfo {
  std::string name;
  std::string parent;  // whose properties this class inherits; empty for none
  // Makes an object of the class inside `parent` (the block around it); empty for a class that a
  // definition cannot create, such as the form itself.
  std::function<std::unique_ptr<TComponent>(TComponent& parent)> create;
  std::vector<PropertyInfo> properties;
};

// The classes a definition may name, with their properties.
class ClassRegistry {
 public:
  ClassRegistry() = default;
  explicit ClassRegistry(std::vector<ClassInfo> classes);

  // Throws std::logic_error for a name added twice.
  void Add(ClassInfo info);

  const ClassInfo* Find(std::string_view name) const;
  // Looks in the class and then in its parents.
  const PropertyInfo* FindProperty(const ClassInfo& info, std::string_view property) const;
  // Whether the class is `ancestor` or inherits from it.
  bool IsA(std::string_view name, std::string_view ancestor) const;

 private:
  std::map<std::string, ClassInfo, std::less<>> classes_;
};

}  // namespace streaming
