/*
 * Turns a parsed definition into a live form, or makes the same walk with no form to check it.
 * ReadForm and CheckForm parse the bytes and hand the tree to Builder, which applies the root's
 * properties, then creates objects depth first: make, own, name, fill the field, set properties,
 * then descend. Property values go through the check and setter found in the class registry, and
 * LoadContext gives those two access to the form's published methods. A Builder's name sets gather
 * across the whole walk, so one Builder serves a single Build.
 */
#include "FormReader.h"

#include <exception>
#include <set>
#include <stdexcept>
#include <typeinfo>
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
// `target` below is null.
class Builder {
 public:
  Builder(const ClassRegistry& registry, TComponent* form, const FormClass& formClass)
      : registry_(registry), form_(form), class_(formClass), context_(form, formClass) {}

  void Build(const ObjectNode& root) {
    if (root.className != class_.name) {
      throw DefinitionError(
          root.line, "the definition is of class " + root.className + ", expected " + class_.name);
    }
    // The root's properties come from the registered base; the form's own class name is compared
    // above but not looked up in the registry.
    const ClassInfo* base = registry_.Find(class_.base);
    if (base == nullptr) throw std::logic_error("form base class not registered: " + class_.base);
    if (form_ != nullptr) form_->SetName(root.name);
    // The form's name goes in first, so an object inside it cannot reuse it: in a form Form1, a
    // child Form1 is refused.
    names_.insert(root.name);
    Apply(form_, *base, root);
    for (const ObjectNode& child : root.children) Create(child, form_);
    for (const PublishedField& field : class_.published.fields) {
      if (filled_.count(field.name) == 0) {
        throw DefinitionError(root.line, "the published field " + field.name + " of " +
                                             class_.name + " is never filled");
      }
    }
  }

 private:
  void Create(const ObjectNode& node, TComponent* parent) {
    const ClassInfo* info = registry_.Find(node.className);
    if (info == nullptr || !info->create) {
      throw DefinitionError(node.line, "unknown class " + node.className);
    }
    if (!names_.insert(node.name).second) {
      throw DefinitionError(node.line, "a second object named " + node.name);
    }
    TComponent* component = nullptr;
    if (form_ != nullptr) {
      std::unique_ptr<TComponent> created;
      try {
        created = info->create(*parent);
      } catch (const std::exception& e) {
        throw DefinitionError(node.line, node.name + ": " + e.what());
      }
      // Ownership goes to the form even for a nested object; its parent is only passed to create.
      component = &form_->Own(std::move(created));
      component->SetName(node.name);
    }
    // Looked up in both modes, so a check also records the field as filled and Build's final test
    // works without a form.
    const PublishedField& field = Field(node);
    if (component != nullptr) {
      try {
        field.fill(*form_, *component);
      } catch (const std::bad_cast&) {
        // The class names agree but the types do not: a class that did not name itself.
        throw DefinitionError(node.line, "the published field " + node.name + " of " + class_.name +
                                             " cannot hold a " + node.className);
      }
    }
    // Properties precede children, so a child is created in a parent that already has its stored
    // values.
    Apply(component, *info, node);
    for (const ObjectNode& child : node.children) Create(child, component);
  }

  // The published field the object fills, which must be of its class or a parent of it.
  const PublishedField& Field(const ObjectNode& node) {
    for (const PublishedField& field : class_.published.fields) {
      if (field.name != node.name) continue;
      if (!registry_.IsA(node.className, field.className)) {
        throw DefinitionError(node.line, "the published field " + node.name + " of " + class_.name +
                                             " is a " + field.className + ", not a " +
                                             node.className);
      }
      filled_.insert(node.name);
      return field;
    }
    throw DefinitionError(node.line, "no published field " + node.name + " in " + class_.name);
  }

  void Apply(TComponent* target, const ClassInfo& info, const ObjectNode& node) {
    // Duplicates are judged by the full dotted name: Font.Height and Font.Style may both stand,
    // Font.Height twice may not.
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
        // The check runs when building too, so a value it refuses throws before the setter touches
        // the target. Exceptions from either gain the line and property name here.
        setter->check(property.value, context_);
        if (target != nullptr) setter->set(*target, property.value, context_);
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
