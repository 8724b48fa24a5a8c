#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A stored definition as parsed, before anything is built from it.
namespace streaming {

struct Value {
  enum class Kind { Integer, String, Identifier, Set, Binary };
  Kind kind = Kind::Integer;
  std::int64_t integer = 0;
  std::string text;                      // a string's characters, or an identifier
  std::vector<std::string> members;      // a set's identifiers
  std::span<const std::uint8_t> binary;  // points into the definition's bytes
};

const char* KindName(Value::Kind kind);

struct PropertyNode {
  std::string name;  // dotted: "Font.Height"
  Value value;
  int line = 0;
};

struct ObjectNode {
  std::string className;
  std::string name;
  int line = 0;
  std::vector<PropertyNode> properties;
  std::vector<ObjectNode> children;
};

}  // namespace streaming
