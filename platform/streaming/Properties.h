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

// The entries of a class's property table, one maker per kind of value, each taking the class's
// own setter. An entry checks a stored value on its own (its kind, range, choices), which makes
// and changes nothing, then sets it when it has a target: the build's check of a definition runs
// the same entries without one. Every refusal is the entry's: the setters are noexcept, so none
// can refuse a value the check accepted (a picture's setter, which decodes it, refuses only what
// the check's own decoding of the same bytes refuses).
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
// Throws as loading the picture block would.
void CheckPicture(std::span<const std::uint8_t> block);

template <typename C>
C& As(TComponent& target) {
  return dynamic_cast<C&>(target);
}

// The table entries of class C.
template <typename C>
struct Properties {
  using Choices = std::vector<std::pair<const char*, int>>;

  static PropertyInfo Integer(std::string name, int min, int max, void (C::*set)(int) noexcept) {
    return Entry(
        std::move(name), [min, max](const Value& v) { return IntegerIn(v, min, max); }, set);
  }
  static PropertyInfo Bool(std::string name, void (C::*set)(bool) noexcept) {
    return Entry(std::move(name), BoolOf, set);
  }
  static PropertyInfo String(std::string name, void (C::*set)(const std::string&) noexcept) {
    return Entry(std::move(name), StringOf, set);
  }
  static PropertyInfo Color(std::string name, void (C::*set)(TColor) noexcept) {
    return Entry(std::move(name), ColorOf, set);
  }
  // An identifier among a fixed list, such as a character set; `set` gets its number as an Option.
  template <typename Option>
  static PropertyInfo Choice(std::string name, Choices choices, void (C::*set)(Option) noexcept) {
    return Entry(
        std::move(name),
        [choices](const Value& v) { return static_cast<Option>(Choose(v, choices)); }, set);
  }
  // A set of identifiers among a fixed list, each one a bit.
  static PropertyInfo Members(std::string name, Choices members,
                              void (C::*set)(unsigned) noexcept) {
    return Entry(
        std::move(name), [members](const Value& v) { return SetOf(v, members); }, set);
  }
  // A picture block: `set` decodes it into the object's picture. A check decodes it into a
  // picture of its own, so that a broken picture is refused without building anything.
  static PropertyInfo Picture(std::string name, void (C::*set)(std::span<const std::uint8_t>)) {
    return {std::move(name), [set](const Value& v, const LoadContext&, TComponent* target) {
              const std::span<const std::uint8_t> block = BinaryOf(v);
              if (target == nullptr) {
                CheckPicture(block);
              } else {
                (As<C>(*target).*set)(block);
              }
            }};
  }
  // An event bound to the form's published method that the identifier names.
  static PropertyInfo Event(std::string name, void (C::*set)(TNotifyEvent) noexcept) {
    return {std::move(name), [set](const Value& v, const LoadContext& context, TComponent* target) {
              ExpectKind(v, Value::Kind::Identifier);
              if (target == nullptr) {
                context.CheckMethod(v.text);
              } else {
                (As<C>(*target).*set)(context.Method(v.text));
              }
            }};
  }

 private:
  template <typename Convert, typename Argument>
  static PropertyInfo Entry(std::string name, Convert convert, void (C::*set)(Argument) noexcept) {
    return {std::move(name),
            [convert, set](const Value& v, const LoadContext&, TComponent* target) {
              decltype(auto) value = convert(v);
              if (target != nullptr) (As<C>(*target).*set)(value);
            }};
  }
};

// A property that changes nothing here but is still checked for its kind of value.
PropertyInfo IgnoredProperty(std::string name, Value::Kind kind);
PropertyInfo IgnoredBoolProperty(std::string name);

}  // namespace streaming
