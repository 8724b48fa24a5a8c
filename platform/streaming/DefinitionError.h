#pragma once

#include <stdexcept>
#include <string>

// A stored definition that cannot be loaded; the message starts with the line.
class DefinitionError : public std::runtime_error {
 public:
  DefinitionError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what),
        line_(line),
        fault_(what) {}
  int Line() const { return line_; }
  // What is wrong, without the line.
  const std::string& Fault() const { return fault_; }

 private:
  int line_;
  std::string fault_;
};
