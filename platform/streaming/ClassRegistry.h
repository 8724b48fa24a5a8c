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

// Sets one property from its stored value; throws std::exception naming what is wrong.
struct PropertyInfo {
  std::string name;
  std::function<void(TComponent& target, const Value& value, LoadContext& context)> set;
};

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
  // Throws std::logic_error for a name added twice.
  void Add(ClassInfo info);

  const ClassInfo* Find(std::string_view name) const;
  // Looks in the class and then in its parents.
  const PropertyInfo* FindProperty(const ClassInfo& info, std::string_view property) const;

 private:
  std::map<std::string, ClassInfo, std::less<>> classes_;
};

}  // namespace streaming
