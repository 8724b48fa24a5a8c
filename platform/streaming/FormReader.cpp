#include "FormReader.h"

#include <exception>
#include <set>
#include <stdexcept>
#include <vector>

#include "DefinitionError.h"
#include "DefinitionParser.h"

namespace streaming {

const PublishedMethod& LoadContext::Find(const std::string& name) const {
  for (const PublishedMethod& method : class_.published.methods) {
    if (method.name == name) return method;
  }
  throw std::invalid_argument("no published method " + name + " in " + class_.name);
}

void LoadContext::CheckMethod(const std::string& name) const {
  Find(name);
}

TNotifyEvent LoadContext::Method(const std::string& name) const {
  // Apply calls a setter only when it has a target, so a property's check must use CheckMethod,
  // which needs no form.
  if (form_ == nullptr) throw std::logic_error("a definition being checked binds no method");
  return Find(name).bind(*form_);
}

namespace {

// Walks the parsed definition. With a form it builds; without one it only checks, and every
// `target` below is null. Both walk the same checks in the same order. Before an object is made,
// its class (registered, one a definition may place), its name (not taken), its holder (of the
// type it is made inside) and its published field (of its type) are checked; then it is made and
// joined to the form, and each property's value is checked by its entry before the setter runs.
// No setter can refuse a value its entry passed (Properties.h), so a definition the check passes
// loads whole.
class Builder {
 public:
  Builder(const ClassRegistry& registry, TComponent* form, const FormClass& formClass)
      : registry_(registry), form_(form), class_(formClass), context_(form, formClass) {}

  void Build(const ObjectNode& root) {
    if (root.className != class_.name) {
      throw DefinitionError(
          root.line, "the definition is of class " + root.className + ", expected " + class_.name);
    }
    const ClassInfo* base = registry_.Find(class_.base);
    if (base == nullptr) throw std::logic_error(class_.name + "'s base class is not registered");
    if (form_ != nullptr) {
      if (!class_.type.Is(*form_)) throw std::logic_error("the form is not a " + class_.name);
      form_->SetName(root.name);
    }
    names_.insert(root.name);
    SetProperties(form_, *base, root);
    for (const ObjectNode& child : root.children) Create(child, root, class_.type, form_);
    for (const PublishedField& field : class_.published.fields) {
      if (filled_.count(field.name) == 0) {
        throw DefinitionError(root.line, "the published field " + field.name + " of " +
                                             class_.name + " is never filled");
      }
    }
  }

 private:
  // Whether an object of type `type` is one of type `of`. The form's own type is registered under
  // no name: it derives from its registered base.
  bool IsA(ClassType type, ClassType of) const {
    if (type == class_.type) {
      if (type == of) return true;
      type = class_.base;
    }
    return registry_.Derives(type, of);
  }

  // Reads `node`, which stands inside `holder` (null while checking), an object of the class
  // `holderNode` names, of type `holderType`.
  void Create(const ObjectNode& node, const ObjectNode& holderNode, ClassType holderType,
              TComponent* holder) {
    const ClassInfo* info = registry_.Find(node.className);
    if (info == nullptr && node.className != class_.name) {
      throw DefinitionError(node.line, "unknown class " + node.className);
    }
    // A registered class that is only a base, or the form's own class.
    if (info == nullptr || !info->type.CanMake()) {
      throw DefinitionError(node.line,
                            "class " + node.className + " cannot be placed in a definition");
    }
    if (!names_.insert(node.name).second) {
      throw DefinitionError(node.line, "a second object named " + node.name);
    }
    if (!IsA(holderType, info->type.Holder())) {
      throw DefinitionError(node.line, node.name + ": " + holderNode.name + ", a " +
                                           holderNode.className + ", cannot hold a " +
                                           node.className);
    }
    const PublishedField& field = FieldToFill(node, *info);
    TComponent* component = nullptr;
    if (form_ != nullptr) {
      component = &form_->Own(MakeObject(node, *info, *holder));
      component->SetName(node.name);
      field.fill(*form_, *component);
    }
    SetProperties(component, *info, node);
    for (const ObjectNode& child : node.children) Create(child, node, info->type, component);
  }

  static std::unique_ptr<TComponent> MakeObject(const ObjectNode& node, const ClassInfo& info,
                                                TComponent& holder) {
    try {
      return info.type.Make(holder);
    } catch (const std::exception& e) {
      throw DefinitionError(node.line, node.name + ": " + e.what());
    }
  }

  // The published field the object fills, whose type its class's type must be or derive from.
  const PublishedField& FieldToFill(const ObjectNode& node, const ClassInfo& info) {
    for (const PublishedField& field : class_.published.fields) {
      if (field.name != node.name) continue;
      if (!IsA(info.type, field.type)) {
        const std::string what = "the published field " + node.name + " of " + class_.name;
        // A field's type that no class registers, such as one that kept its parent's name.
        const ClassInfo* held = registry_.Find(field.type);
        throw DefinitionError(
            node.line, held != nullptr ? what + " is a " + held->name + ", not a " + node.className
                                       : what + " cannot hold a " + node.className);
      }
      filled_.insert(node.name);
      return field;
    }
    throw DefinitionError(node.line, "no published field " + node.name + " in " + class_.name);
  }

  void SetProperties(TComponent* target, const ClassInfo& info, const ObjectNode& node) {
    std::set<std::string> seen;
    for (const PropertyNode& property : node.properties) {
      const std::string where = node.name + "." + property.name;
      const PropertyInfo* setter = registry_.FindProperty(info, property.name);
      if (setter == nullptr) {
        throw DefinitionError(property.line, where + ": unknown property of class " + info.name);
      }
      if (!seen.insert(property.name).second) {
        throw DefinitionError(property.line, where + " is set twice");
      }
      try {
        setter->read(property.value, context_, target);
      } catch (const std::exception& e) {
        throw DefinitionError(property.line, where + ": " + e.what());
      }
    }
  }

  const ClassRegistry& registry_;
  TComponent* form_;
  const FormClass& class_;
  LoadContext context_;
  std::set<std::string> names_;
  std::set<std::string> filled_;
};

}  // namespace

void ReadForm(std::span<const std::uint8_t> definition, const ClassRegistry& registry,
              TComponent& form, const FormClass& formClass) {
  // The tree is a temporary that lives until Build returns, and its binary values point into
  // `definition`, whose bytes must stay valid meanwhile.
  Builder(registry, &form, formClass).Build(ParseDefinition(definition));
}

void CheckForm(std::span<const std::uint8_t> definition, const ClassRegistry& registry,
               const FormClass& formClass) {
  Builder(registry, nullptr, formClass).Build(ParseDefinition(definition));
}

}  // namespace streaming
