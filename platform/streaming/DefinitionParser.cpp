/*
 * Turns the bytes of a stored definition into a tree of ObjectNodes by recursive descent: Object
 * calls itself for nested blocks and Property for lines with a value, which ValueOf reads
 * according to its first character. The methods share one position and one line number;
 * SkipBlankLines and EndOfLine pass a line break and count it. The first fault throws
 * DefinitionError, so a caller never gets a partial tree.
 */
#include "DefinitionParser.h"

#include <string>

#include "DefinitionError.h"

namespace streaming {

const char* KindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::Integer:
      return "an integer";
    case Value::Kind::String:
      return "a string";
    case Value::Kind::Identifier:
      return "an identifier";
    case Value::Kind::Set:
      return "a set";
    case Value::Kind::Binary:
      return "binary data";
  }
  return "a value";
}

namespace {

// Bounds the recursion of Object: the root is depth 0, so 32 levels are accepted and a block at
// depth 32 fails.
constexpr int kMaxDepth = 32;
// Limits the digits before the sign is applied, so values run from -4294967295 to 4294967295.
constexpr std::int64_t kMaxInteger = 0xFFFFFFFFll;

bool IsIdentifierStart(std::uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentifierPart(std::uint8_t c) {
  return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}
bool IsDigit(std::uint8_t c) {
  return c >= '0' && c <= '9';
}

class Parser {
 public:
  Parser(std::span<const std::uint8_t> bytes, std::vector<Placeholder>* placeholders)
      : bytes_(bytes), placeholders_(placeholders) {}

  ObjectNode Definition() {
    SkipBlankLines();
    if (AtEnd()) Fail("the definition is empty");
    ObjectNode root = Object(0);
    SkipBlankLines();
    if (!AtEnd()) Fail("unexpected " + Describe() + " after the end of the definition");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw DefinitionError(line_, what); }

  bool AtEnd() const { return at_ >= bytes_.size(); }
  // The 0 at the end matches none of the characters the parser looks for, so scanning loops stop
  // there without a test of their own. A zero byte in the input looks the same; only AtEnd tells
  // them apart.
  std::uint8_t Peek() const { return AtEnd() ? 0 : bytes_[at_]; }

  std::string Describe() const {
    if (AtEnd()) return "end of input";
    const std::uint8_t c = Peek();
    if (c == '\n') return "end of line";
    // Starts above the space, which would be hard to see between quotes and is reported as "byte
    // 32".
    if (c >= 0x21 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
    return "byte " + std::to_string(c);
  }

  // Stops in front of the line break, even after a `//` comment, so that the caller can count it.
  // Taking '\r' as a space lets lines end in CR LF.
  void SkipSpaces() {
    while (Peek() == ' ' || Peek() == '\t' || Peek() == '\r') ++at_;
    if (Peek() == '/' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '/') {
      while (!AtEnd() && Peek() != '\n') ++at_;
    }
  }

  void SkipBlankLines() {
    for (SkipSpaces(); Peek() == '\n'; SkipSpaces()) {
      ++at_;
      ++line_;
    }
  }

  void EndOfLine() {
    SkipSpaces();
    if (AtEnd()) Fail("truncated input: the line does not end");
    if (Peek() != '\n') Fail("expected the end of the line, found " + Describe());
    ++at_;
    ++line_;
  }

  std::string Identifier(const std::string& what) {
    SkipSpaces();
    if (!IsIdentifierStart(Peek())) {
      Fail("expected " + what + ", found " + Describe());
    }
    const std::size_t start = at_;
    while (IsIdentifierPart(Peek())) ++at_;
    return std::string(bytes_.begin() + static_cast<std::ptrdiff_t>(start),
                       bytes_.begin() + static_cast<std::ptrdiff_t>(at_));
  }

  ObjectNode Object(int depth) {
    if (depth >= kMaxDepth) Fail("blocks nested more than " + std::to_string(kMaxDepth) + " deep");
    ObjectNode node;
    node.line = line_;
    node.className = Identifier("a class name");
    node.name = Identifier("an object name after the class " + node.className);
    SkipSpaces();
    if (Peek() != '{') Fail("expected '{' after " + node.className + " " + node.name);
    ++at_;
    EndOfLine();
    for (;;) {
      SkipBlankLines();
      // Reports the line where the block opened, since the current line is merely where the input
      // ran out.
      if (AtEnd()) {
        throw DefinitionError(node.line,
                              "truncated input: the block " + node.name + " is never closed");
      }
      if (Peek() == '}') {
        ++at_;
        // The root's closing brace may be the very last byte; a nested one must be followed by a
        // line break, because its parent's lines go on.
        if (depth > 0) EndOfLine();
        return node;
      }
      // A property line reads "Name = ..." or "Name.Part = ..."; a block, "Class Name {".
      const std::size_t start = at_;
      // Reads the first word only to see what follows it, then goes back so that Property or
      // Object can read it again. Restoring `at_` is enough: neither call crosses a line break, so
      // `line_` has not moved.
      Identifier("a property or a block");
      SkipSpaces();
      const bool isProperty = Peek() == '=' || Peek() == '.';
      at_ = start;
      if (isProperty) {
        node.properties.push_back(Property());
      } else {
        node.children.push_back(Object(depth + 1));
      }
    }
  }

  PropertyNode Property() {
    PropertyNode property;
    property.line = line_;
    property.name = Identifier("a property name");
    while (Peek() == '.') {
      ++at_;
      property.name += '.';
      property.name += Identifier("a property name after '.'");
    }
    SkipSpaces();
    if (Peek() != '=') Fail("expected '=' after " + property.name);
    ++at_;
    SkipSpaces();
    property.value = ValueOf(property.name);
    EndOfLine();
    return property;
  }

  Value ValueOf(const std::string& property) {
    Value value;
    const std::uint8_t c = Peek();
    // The kinds start with different characters, so one character decides and nothing has to be
    // undone.
    if (c == '-' || IsDigit(c)) {
      value.kind = Value::Kind::Integer;
      value.integer = Integer();
    } else if (c == '\'') {
      value.kind = Value::Kind::String;
      value.text = String();
    } else if (IsIdentifierStart(c)) {
      value.kind = Value::Kind::Identifier;
      value.text = Identifier("an identifier");
    } else if (c == '[') {
      value.kind = Value::Kind::Set;
      value.members = Set();
    } else if (c == '#') {
      value.kind = Value::Kind::Binary;
      value.binary = Binary();
    } else if (c == '@') {
      // `begin` is the offset of the '@' and `at_` is by then just past the name, so "@Logo" at
      // offset 40 is recorded as 40 and 45. The value is marked as binary, with no data assigned
      // to it here.
      const std::size_t begin = at_++;
      const std::string name = Identifier("a picture name");
      if (placeholders_ == nullptr) {
        Fail("the picture '" + name + "' of " + property + " was never put in place");
      }
      placeholders_->push_back({name, begin, at_, line_});
      value.kind = Value::Kind::Binary;
    } else {
      Fail("expected a value for " + property + ", found " + Describe());
    }
    return value;
  }

  std::int64_t Integer() {
    const bool negative = Peek() == '-';
    if (negative) ++at_;
    if (!IsDigit(Peek())) Fail("expected a digit, found " + Describe());
    std::int64_t value = 0;
    while (IsDigit(Peek())) {
      value = value * 10 + (bytes_[at_++] - '0');
      // Tested after each digit, so `value` is at most ten times the limit plus 9 when checked and
      // cannot overflow 64 bits, however many digits follow.
      if (value > kMaxInteger) Fail("integer out of range");
    }
    // Refuses "12px" here instead of leaving "px" to confuse whatever is read next.
    if (IsIdentifierPart(Peek())) Fail("unexpected " + Describe() + " in an integer");
    return negative ? -value : value;
  }

  std::string String() {
    ++at_;  // the opening quote
    std::string text;
    for (;;) {
      if (AtEnd() || Peek() == '\n') Fail("unterminated string");
      const std::uint8_t c = bytes_[at_++];
      if (c == '\'') {
        // A doubled quote stands for one quote: 'it''s' gives it's. A single one ends the string.
        if (Peek() != '\'') return text;
        ++at_;
      }
      text += static_cast<char>(c);
    }
  }

  std::vector<std::string> Set() {
    ++at_;  // '['
    std::vector<std::string> members;
    SkipSpaces();
    if (Peek() == ']') {
      ++at_;
      return members;
    }
    // A name is required after each comma, so "[A,]" fails, while "[]" was accepted above.
    // SkipSpaces does not pass line breaks, which keeps a set on one line.
    for (;;) {
      members.push_back(Identifier("a set member"));
      SkipSpaces();
      if (Peek() == ']') {
        ++at_;
        return members;
      }
      if (Peek() != ',') Fail("expected ',' or ']' in a set, found " + Describe());
      ++at_;
    }
  }

  // Returns a view into the input, not a copy. The position jumps over the data by its length, so
  // quotes, braces and line breaks inside it are never taken as syntax: "#3:a}b" yields the three
  // bytes a}b.
  std::span<const std::uint8_t> Binary() {
    ++at_;  // '#'
    if (!IsDigit(Peek())) Fail("expected the length of binary data, found " + Describe());
    const std::int64_t length = Integer();
    if (Peek() != ':') Fail("expected ':' after the length of binary data, found " + Describe());
    ++at_;
    const std::size_t left = bytes_.size() - at_;
    // The digit test above rules out a negative length, so the cast keeps its value. Comparing
    // with what is left, instead of adding to `at_`, avoids any overflow.
    if (static_cast<std::uint64_t>(length) > left) {
      Fail("truncated input: binary data of " + std::to_string(length) + " bytes, only " +
           std::to_string(left) + " left");
    }
    const auto data = bytes_.subspan(at_, static_cast<std::size_t>(length));
    at_ += static_cast<std::size_t>(length);
    return data;
  }

  std::span<const std::uint8_t> bytes_;
  std::vector<Placeholder>* placeholders_;
  std::size_t at_ = 0;
  int line_ = 1;
};

}  // namespace

ObjectNode ParseDefinition(std::span<const std::uint8_t> bytes) {
  // Without a list to record them in, a '@' value is an error.
  return Parser(bytes, nullptr).Definition();
}

ObjectNode ParseDefinition(std::span<const std::uint8_t> bytes,
                           std::vector<Placeholder>& placeholders) {
  return Parser(bytes, &placeholders).Definition();
}

}  // namespace streaming
