#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The picture block `name` (such as "photograph", as a view's setting names it) byte for byte as
// the build made it; throws std::runtime_error naming the file when it cannot be read.
std::vector<std::uint8_t> BuiltInBlock(const std::string& name);

}  // namespace testsupport
