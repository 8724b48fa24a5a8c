#pragma once

#include <stdexcept>
#include <string>

// A stored graphic that cannot be read: the message names the field and the value found.
class GraphicError : public std::runtime_error {
 public:
  explicit GraphicError(const std::string& what) : std::runtime_error(what) {}
};
