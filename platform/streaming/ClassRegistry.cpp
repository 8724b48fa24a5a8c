/*
 * Keeps classes by name and answers questions about inheritance by following parent names from
 * class to class. Parents are looked up at query time, so classes may be added in any order.
 */
#include "ClassRegistry.h"

#include <stdexcept>

namespace streaming {

ClassRegistry::ClassRegistry(std::vector<ClassInfo> classes) {
  for (ClassInfo& info : classes) Add(std::move(info));
}

void ClassRegistry::Add(ClassInfo info) {
  // Copied first, because `info` itself is moved into the map in the same call.
  std::string name = info.name;
  if (!classes_.emplace(std::move(name), std::move(info)).second) {
    throw std::logic_error("class registered twice");
  }
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
  const auto found = classes_.find(name);
  return found == classes_.end() ? nullptr : &found->second;
}

const PropertyInfo* ClassRegistry::FindProperty(const ClassInfo& info,
                                                std::string_view property) const {
  // The nearest class wins, so a property declared again hides the inherited one. An unregistered
  // parent ends the walk.
  for (const ClassInfo* c = &info; c != nullptr;
       c = c->parent.empty() ? nullptr : Find(c->parent)) {
    for (const PropertyInfo& p : c->properties) {
      if (p.name == property) return &p;
    }
  }
  return nullptr;
}

// A registered class counts as its own ancestor; an unregistered name gives false even against
// itself.
bool ClassRegistry::IsA(std::string_view name, std::string_view ancestor) const {
  for (const ClassInfo* c = Find(name); c != nullptr;
       c = c->parent.empty() ? nullptr : Find(c->parent)) {
    if (c->name == ancestor) return true;
  }
  return false;
}

}  // namespace streaming
