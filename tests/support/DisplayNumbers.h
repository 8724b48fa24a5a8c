#pragma once

#include <string>

// Which X display numbers the tests may take, and whether one is held already.
namespace xharness {

// The numbers from `first` to `last`, both included.
struct DisplayRange {
  int first;
  int last;
  // "EDGEMAPS_TEST_DISPLAYS=20-29", or what any number means when the variable is not set.
  std::string Describe() const;
};

// EDGEMAPS_TEST_DISPLAYS=FIRST-LAST, or every number (0-65535) when it is not set or empty;
// throws std::runtime_error naming the variable and its value when it is not such a range.
DisplayRange TestDisplays();

// ":20", as DISPLAY names display 20.
std::string DisplayName(int number);

// Whether some server or another test holds display `number`: its socket in the file system or
// in the abstract namespace, or its lock file.
bool DisplayHeld(int number);

}  // namespace xharness
