/*
 * Converts a stored property value to the C++ value a setter takes, or throws
 * std::invalid_argument saying what was found and what was allowed. The converters test the
 * value's kind before using its contents, mostly through ExpectKind. Identifiers all end in
 * Choose, which serves booleans, named colours and the members of sets alike.
 */
#include "Properties.h"

#include "platform/graphics/PictureBlock.h"

namespace streaming {

namespace {

constexpr std::pair<const char*, int> kBools[] = {{"False", 0}, {"True", 1}};

}  // namespace

void ExpectKind(const Value& value, Value::Kind kind) {
  if (value.kind != kind) {
    throw std::invalid_argument(std::string("expected ") + KindName(kind) + ", found " +
                                KindName(value.kind));
  }
}

int Choose(const Value& value, std::span<const std::pair<const char*, int>> choices) {
  ExpectKind(value, Value::Kind::Identifier);
  std::string names;
  // The match is exact, case included, and the names passed over are collected for the message:
  // "true" against kBools gives "true is not one of False, True".
  for (const auto& [name, chosen] : choices) {
    if (value.text == name) return chosen;
    names += names.empty() ? name : std::string(", ") + name;
  }
  throw std::invalid_argument(value.text + " is not one of " + names);
}

int IntegerIn(const Value& value, int min, int max) {
  ExpectKind(value, Value::Kind::Integer);
  if (value.integer < min || value.integer > max) {
    throw std::invalid_argument(std::to_string(value.integer) + " is out of range " +
                                std::to_string(min) + " to " + std::to_string(max));
  }
  // The range test above makes this cast lossless.
  return static_cast<int>(value.integer);
}

bool BoolOf(const Value& value) {
  return Choose(value, kBools) != 0;
}

TColor ColorOf(const Value& value) {
  if (value.kind == Value::Kind::Integer) {
    if (value.integer < 0 || value.integer > 0xFFFFFF) {
      throw std::invalid_argument(std::to_string(value.integer) +
                                  " is not a colour (0 to 16777215)");
    }
    return static_cast<TColor>(value.integer);
  }
  static constexpr std::pair<const char*, int> kColours[] = {
      {"clBtnFace", static_cast<int>(SystemColor::BtnFace)},
      {"clWindowText", static_cast<int>(SystemColor::WindowText)}};
  // Any kind but Integer arrives here, and Choose refuses all except an identifier.
  return graphics::SystemColorValue(static_cast<SystemColor>(Choose(value, kColours)));
}

unsigned SetOf(const Value& value, std::span<const std::pair<const char*, int>> members) {
  ExpectKind(value, Value::Kind::Set);
  unsigned bits = 0;
  for (const std::string& member : value.members) {
    Value one;
    one.kind = Value::Kind::Identifier;
    one.text = member;
    // The number paired with a name is its bit position, so it must be below the width of
    // unsigned: members numbered 0 and 2 give 1 | 4 = 5. A repeated member changes nothing, and an
    // empty set gives 0.
    bits |= 1u << Choose(one, members);
  }
  return bits;
}

// The reference is into `value` itself, so it must not outlive it.
const std::string& StringOf(const Value& value) {
  ExpectKind(value, Value::Kind::String);
  return value.text;
}

std::span<const std::uint8_t> BinaryOf(const Value& value) {
  ExpectKind(value, Value::Kind::Binary);
  return value.binary;
}

void CheckPicture(std::span<const std::uint8_t> block) {
  // Decoded only for the exception it may throw; the picture is dropped on return.
  TPicture picture;
  graphics::LoadPictureBlock(block, picture);
}

PropertyInfo IgnoredProperty(std::string name, Value::Kind kind) {
  return {std::move(name),
          [kind](const Value& v, const LoadContext&, TComponent*) { ExpectKind(v, kind); }};
}

// Checking through BoolOf is stricter than IgnoredProperty with the Identifier kind, which would
// accept any identifier, not just True and False.
PropertyInfo IgnoredBoolProperty(std::string name) {
  return {std::move(name), [](const Value& v, const LoadContext&, TComponent*) { BoolOf(v); }};
}

}  // namespace streaming
