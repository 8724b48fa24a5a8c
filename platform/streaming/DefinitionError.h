#pragma once

#include <stdexcept>
#include <string>

// A stored definition that cannot be loaded; the message starts with the line.
class DefinitionError : public std::runtime_error {
 public:
  DefinitionError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};
