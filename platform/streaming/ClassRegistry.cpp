#include "ClassRegistry.h"

#include <stdexcept>

namespace streaming {

ClassRegistry::ClassRegistry(std::vector<ClassInfo> classes) {
  for (ClassInfo& info : classes) {
    std::string name = info.name;
    if (!classes_.emplace(std::move(name), std::move(info)).second) {
      throw std::logic_error("class registered twice");
    }
  }
  // A class reads its parent's properties into itself, so its objects must be of its parent's type.
  for (const auto& [name, info] : classes_) {
    if (info.parent.empty()) continue;
    const ClassInfo* parent = Find(info.parent);
    if (parent == nullptr || !parent->type.Includes(info.type)) {
      throw std::logic_error(name + " is not of its registered parent's type " + info.parent);
    }
  }
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
  const auto found = classes_.find(name);
  return found == classes_.end() ? nullptr : &found->second;
}

const ClassInfo* ClassRegistry::Find(ClassType type) const {
  for (const auto& [name, info] : classes_) {
    if (info.type == type) return &info;
  }
  return nullptr;
}

const PropertyInfo* ClassRegistry::FindProperty(const ClassInfo& info,
                                                std::string_view property) const {
  for (const ClassInfo* c = &info; c != nullptr;
       c = c->parent.empty() ? nullptr : Find(c->parent)) {
    for (const PropertyInfo& p : c->properties) {
      if (p.name == property) return &p;
    }
  }
  return nullptr;
}

}  // namespace streaming
