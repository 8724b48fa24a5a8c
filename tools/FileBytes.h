#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the build's tools share. Each failure throws std::runtime_error naming the file, so that
// the tool fails the build instead of leaving it to go on without its output.
namespace tools {

std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

// Leaves the file as it is when it already holds exactly these bytes, so that an unchanged output
// rebuilds nothing that depends on it.
void WriteIfChanged(const std::string& path, std::string_view bytes);
void WriteIfChanged(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace tools
