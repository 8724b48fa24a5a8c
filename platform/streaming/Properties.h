#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ClassRegistry.h"
#include "FormReader.h"
#include "platform/graphics/Color.h"

// Property setters for the class tables, one per kind of value. Each checks the value's kind and
// range, and calls a member of the class.
namespace streaming {

void ExpectKind(const Value& value, Value::Kind kind);

// The identifier's value among `choices`; throws naming the choices.
int Choose(const Value& value, std::span<const std::pair<const char*, int>> choices);

// clBtnFace and the other colour names, or an integer 0 to 0xFFFFFF.
TColor ColorOf(const Value& value);

template <typename C>
C& As(TComponent& target) {
  return dynamic_cast<C&>(target);
}

template <typename C>
PropertyInfo IntegerProperty(std::string name, void (C::*set)(int), int min, int max) {
  return {std::move(name), [=](TComponent& t, const Value& v, LoadContext&) {
            ExpectKind(v, Value::Kind::Integer);
            if (v.integer < min || v.integer > max) {
              throw std::invalid_argument(std::to_string(v.integer) + " is out of range " +
                                          std::to_string(min) + " to " + std::to_string(max));
            }
            (As<C>(t).*set)(static_cast<int>(v.integer));
          }};
}

template <typename C>
PropertyInfo BoolProperty(std::string name, void (C::*set)(bool)) {
  return {std::move(name), [=](TComponent& t, const Value& v, LoadContext&) {
            static constexpr std::pair<const char*, int> kBools[] = {{"False", 0}, {"True", 1}};
            (As<C>(t).*set)(Choose(v, kBools) != 0);
          }};
}

template <typename C>
PropertyInfo StringProperty(std::string name, void (C::*set)(const std::string&)) {
  return {std::move(name), [=](TComponent& t, const Value& v, LoadContext&) {
            ExpectKind(v, Value::Kind::String);
            (As<C>(t).*set)(v.text);
          }};
}

template <typename C>
PropertyInfo ColorProperty(std::string name, void (C::*set)(TColor)) {
  return {std::move(name),
          [=](TComponent& t, const Value& v, LoadContext&) { (As<C>(t).*set)(ColorOf(v)); }};
}

// An identifier among a fixed list, such as a character set.
template <typename C, typename E>
PropertyInfo ChoiceProperty(std::string name, void (C::*set)(E),
                            std::vector<std::pair<const char*, int>> choices) {
  return {std::move(name), [=](TComponent& t, const Value& v, LoadContext&) {
            (As<C>(t).*set)(static_cast<E>(Choose(v, choices)));
          }};
}

// A set of identifiers among a fixed list, each one a bit.
template <typename C>
PropertyInfo SetProperty(std::string name, void (C::*set)(unsigned),
                         std::vector<std::pair<const char*, int>> members) {
  return {std::move(name), [=](TComponent& t, const Value& v, LoadContext&) {
            ExpectKind(v, Value::Kind::Set);
            unsigned bits = 0;
            for (const std::string& member : v.members) {
              Value one;
              one.kind = Value::Kind::Identifier;
              one.text = member;
              bits |= 1u << Choose(one, members);
            }
            (As<C>(t).*set)(bits);
          }};
}

template <typename C>
PropertyInfo BinaryProperty(std::string name, void (C::*set)(std::span<const std::uint8_t>)) {
  return {std::move(name), [=](TComponent& t, const Value& v, LoadContext&) {
            ExpectKind(v, Value::Kind::Binary);
            (As<C>(t).*set)(v.binary);
          }};
}

// An event bound to the form's published method that the identifier names.
template <typename C>
PropertyInfo EventProperty(std::string name, void (C::*set)(TNotifyEvent)) {
  return {std::move(name), [=](TComponent& t, const Value& v, LoadContext& context) {
            ExpectKind(v, Value::Kind::Identifier);
            (As<C>(t).*set)(context.Method(v.text));
          }};
}

// A property that changes nothing here but is still checked for its kind of value.
PropertyInfo IgnoredProperty(std::string name, Value::Kind kind);
PropertyInfo IgnoredBoolProperty(std::string name);

}  // namespace streaming
