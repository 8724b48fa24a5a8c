#include "Properties.h"

namespace streaming {

void ExpectKind(const Value& value, Value::Kind kind) {
  if (value.kind != kind) {
    throw std::invalid_argument(std::string("expected ") + KindName(kind) + ", found " +
                                KindName(value.kind));
  }
}

int Choose(const Value& value, std::span<const std::pair<const char*, int>> choices) {
  ExpectKind(value, Value::Kind::Identifier);
  std::string names;
  for (const auto& [name, chosen] : choices) {
    if (value.text == name) return chosen;
    names += names.empty() ? name : std::string(", ") + name;
  }
  throw std::invalid_argument(value.text + " is not one of " + names);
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
  return SystemColorValue(static_cast<SystemColor>(Choose(value, kColours)));
}

PropertyInfo IgnoredProperty(std::string name, Value::Kind kind) {
  return {std::move(name),
          [kind](TComponent&, const Value& v, LoadContext&) { ExpectKind(v, kind); }};
}

PropertyInfo IgnoredBoolProperty(std::string name) {
  return {std::move(name), [](TComponent&, const Value& v, LoadContext&) {
            static constexpr std::pair<const char*, int> kBools[] = {{"False", 0}, {"True", 1}};
            Choose(v, kBools);
          }};
}

}  // namespace streaming
