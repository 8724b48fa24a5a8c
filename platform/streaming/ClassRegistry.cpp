/*
 * Keeps the classes in a map by name and answers lookups by name or by C++ type. The constructor
 * proves that the stored parent names and the C++ bases tell the same story, and the later walks
 * rely on that: properties are sought along parent names, derivation along C++ types. The map does
 * not change afterwards, so pointers handed out stay good while the registry lives.
 */
#include "ClassRegistry.h"

#include <stdexcept>

namespace streaming {

ClassRegistry::ClassRegistry(std::vector<RegisteredClass> classes) {
  for (RegisteredClass& registered : classes) {
    // Copied out first, because the same call moves the whole entry, its name included, into the
    // map.
    std::string name = registered.info.name;
    if (!classes_.emplace(std::move(name), std::move(registered)).second) {
      throw std::logic_error("class registered twice");
    }
  }
  // A class reads its parent's properties into itself: its parent is its C++ base's class.
  for (const auto& [name, registered] : classes_) {
    const std::string& parent = registered.info.parent;
    // Looked up only once the map is full, so classes may be listed in any order.
    const RegisteredClass* base = Registration(registered.base);
    const bool agree =
        parent.empty() ? base == nullptr : base != nullptr && base->info.name == parent;
    if (!agree) {
      throw std::logic_error(name + "'s parent " + (parent.empty() ? "(none)" : parent) +
                             " is not the registered class of its C++ base");
    }
  }
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
  const auto found = classes_.find(name);
  return found == classes_.end() ? nullptr : &found->second.info;
}

std::vector<std::string> ClassRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, registered] : classes_) names.push_back(name);
  return names;
}

const RegisteredClass* ClassRegistry::Registration(ClassType type) const {
  for (const auto& [name, registered] : classes_) {
    if (registered.info.type == type) return &registered;
  }
  return nullptr;
}

const ClassInfo* ClassRegistry::Find(ClassType type) const {
  const RegisteredClass* registered = Registration(type);
  return registered == nullptr ? nullptr : &registered->info;
}

bool ClassRegistry::Derives(ClassType type, ClassType base) const {
  // Types are compared before the lookup, so a `base` that is not registered is still found when a
  // registered class names it as its C++ base.
  while (type != base) {
    const RegisteredClass* registered = Registration(type);
    if (registered == nullptr) return false;
    type = registered->base;
  }
  return true;
}

const PropertyInfo* ClassRegistry::FindProperty(const ClassInfo& info,
                                                std::string_view property) const {
  // The nearest class wins: a property listed again in a class hides its parent's entry.
  for (const ClassInfo* c = &info; c != nullptr;
       c = c->parent.empty() ? nullptr : Find(c->parent)) {
    for (const PropertyInfo& p : c->properties) {
      if (p.name == property) return &p;
    }
  }
  return nullptr;
}

}  // namespace streaming
