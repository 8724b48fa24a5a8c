/*
 * Reads the permitted range of X display numbers from the environment anew on each call, turns a
 * number into a display's name, and probes whether a number is taken. The probe looks for files
 * under /tmp first and scans the kernel's socket table only when it finds neither. It reserves
 * nothing, so a number found free can be taken before the caller uses it.
 */
#include "DisplayNumbers.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>

namespace xharness {

namespace {

constexpr const char* kVariable = "EDGEMAPS_TEST_DISPLAYS";
constexpr int kLastDisplay = 65535;

}  // namespace

std::string DisplayRange::Describe() const {
  const char* set = std::getenv(kVariable);
  if (set == nullptr || *set == '\0') {
    return std::string("any display number (") + kVariable + " is not set)";
  }
  return std::string(kVariable) + "=" + set;
}

DisplayRange TestDisplays() {
  const char* set = std::getenv(kVariable);
  if (set == nullptr || *set == '\0') return {0, kLastDisplay};
  const std::string value(set);
  std::smatch parts;
  const auto bad = [&] {
    return std::runtime_error(std::string(kVariable) + "=" + value +
                              ": expected FIRST-LAST, two display numbers from 0 to 65535 such "
                              "as 20-29, FIRST not greater than LAST");
  };
  // Five digits at most keep std::stoi from overflowing; 70000 still matches here and is turned
  // down by the range check below.
  if (!std::regex_match(value, parts, std::regex("([0-9]{1,5})-([0-9]{1,5})"))) throw bad();
  const DisplayRange range{std::stoi(parts[1]), std::stoi(parts[2])};
  if (range.last > kLastDisplay || range.first > range.last) throw bad();
  return range;
}

std::string DisplayName(int number) {
  // Not ":" + std::to_string(number): GCC 12 at -O3 warns wrongly of an overlapping copy there.
  std::string name = std::to_string(number);
  name.insert(name.begin(), ':');
  return name;
}

bool DisplayHeld(int number) {
  const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
  if (std::filesystem::exists(socket) ||
      std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
    return true;
  }
  // The kernel lists each bound socket of the abstract namespace with an @ before its name.
  std::ifstream sockets("/proc/net/unix");
  // The space, the @ and the whole path must end the line, so a socket ending in X12 does not
  // count as display 1.
  const std::string abstract = " @" + socket;
  for (std::string line; std::getline(sockets, line);) {
    // Without the size check, the subtraction would wrap on a line shorter than the name.
    if (line.size() >= abstract.size() &&
        line.compare(line.size() - abstract.size(), abstract.size(), abstract) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace xharness
