#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ClassRegistry.h"
#include "FormReader.h"
#include "platform/graphics/Color.h"

// The entries of the class tables, one maker per kind of value. Each entry checks a value's kind
// and range on its own; with kSets it also sets the value through `set(object, value)`. A table
// made without kSets checks definitions only, and its setters are never instantiated: a build tool
// can check against the controls' tables without linking any of the controls' code.
namespace streaming {

void ExpectKind(const Value& value, Value::Kind kind);

// The identifier's value among `choices`; throws naming the choices.
int Choose(const Value& value, std::span<const std::pair<const char*, int>> choices);

// The integer, when it lies in min to max; throws naming the range otherwise.
int IntegerIn(const Value& value, int min, int max);
bool BoolOf(const Value& value);
// clBtnFace and the other colour names, or an integer 0 to 0xFFFFFF.
TColor ColorOf(const Value& value);
// The bits of a set's members, each member's bit its place in `members`.
unsigned SetOf(const Value& value, std::span<const std::pair<const char*, int>> members);
const std::string& StringOf(const Value& value);
std::span<const std::uint8_t> BinaryOf(const Value& value);

template <typename C>
C& As(TComponent& target) {
  return dynamic_cast<C&>(target);
}

// The table entries of class C.
template <typename C, bool kSets>
struct Properties {
  using Choices = std::vector<std::pair<const char*, int>>;

  // How a definition creates an object of C inside `parent`.
  static std::function<std::unique_ptr<TComponent>(TComponent& parent)> Create() {
    if constexpr (kSets) {
      return [](TComponent& parent) { return std::make_unique<C>(parent); };
    } else {
      return {};
    }
  }

  template <typename Set>
  static PropertyInfo Integer(std::string name, int min, int max, Set set) {
    return Make(
        std::move(name), [min, max](const Value& v) { return IntegerIn(v, min, max); }, set);
  }
  template <typename Set>
  static PropertyInfo Bool(std::string name, Set set) {
    return Make(std::move(name), BoolOf, set);
  }
  template <typename Set>
  static PropertyInfo String(std::string name, Set set) {
    return Make(std::move(name), StringOf, set);
  }
  template <typename Set>
  static PropertyInfo Color(std::string name, Set set) {
    return Make(std::move(name), ColorOf, set);
  }
  // An identifier among a fixed list, such as a character set; `set` gets its number.
  template <typename Set>
  static PropertyInfo Choice(std::string name, Choices choices, Set set) {
    return Make(
        std::move(name), [choices](const Value& v) { return Choose(v, choices); }, set);
  }
  // A set of identifiers among a fixed list, each one a bit.
  template <typename Set>
  static PropertyInfo Members(std::string name, Choices members, Set set) {
    return Make(
        std::move(name), [members](const Value& v) { return SetOf(v, members); }, set);
  }
  template <typename Set>
  static PropertyInfo Binary(std::string name, Set set) {
    return Make(std::move(name), BinaryOf, set);
  }
  // An event bound to the form's published method that the identifier names.
  template <typename Set>
  static PropertyInfo Event(std::string name, Set set) {
    PropertyInfo info{std::move(name),
                      [](const Value& v, const LoadContext& context) {
                        ExpectKind(v, Value::Kind::Identifier);
                        context.CheckMethod(v.text);
                      },
                      {}};
    if constexpr (kSets) {
      info.set = [set](TComponent& t, const Value& v, const LoadContext& context) {
        set(As<C>(t), context.Method(v.text));
      };
    }
    return info;
  }

 private:
  template <typename Convert, typename Set>
  static PropertyInfo Make(std::string name, Convert convert, Set set) {
    PropertyInfo info{
        std::move(name), [convert](const Value& v, const LoadContext&) { convert(v); }, {}};
    if constexpr (kSets) {
      info.set = [convert, set](TComponent& t, const Value& v, const LoadContext&) {
        set(As<C>(t), convert(v));
      };
    }
    return info;
  }
};

// A property that changes nothing here but is still checked for its kind of value.
PropertyInfo IgnoredProperty(std::string name, Value::Kind kind);
PropertyInfo IgnoredBoolProperty(std::string name);

}  // namespace streaming
