#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace streaming {

// Binary data as a stored definition holds it: `#`, the length, a colon, then the raw bytes.
inline std::string BinaryValue(std::span<const std::uint8_t> bytes) {
  std::string value(1, '#');
  value += std::to_string(bytes.size());
  value += ':';
  value.append(bytes.begin(), bytes.end());
  return value;
}

}  // namespace streaming
