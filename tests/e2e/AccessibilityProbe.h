#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/XHarness.h"

// The real program read and driven through the accessibility bus from outside its process:
// tests/e2e/atspi_probe.py in a session bus of its own (dbus-run-session), which starts the
// program with `settings` (the display to use), lists its window, moves the scroll bars to
// their ends and presses Button3.
class AccessibilityProbe {
 public:
  AccessibilityProbe(const xharness::ScratchDir& scratch, std::vector<std::string> settings);

  // Waits until Button3 was pressed; false when the probe gave up or ended first.
  bool WaitForPress(std::chrono::milliseconds limit);
  // The window and its objects, each "ROLE|NAME|ACTIONS".
  std::vector<std::string> Objects() const;
  // Has the probe stop the program (for where no window manager can close it).
  void StopProgram() const;

  struct End {
    int status;          // the program's exit status
    std::string errors;  // what it wrote to standard error
  };
  // Waits for the program and then the probe to end.
  std::optional<End> WaitForEnd(std::chrono::milliseconds limit);
  // Everything the probe said, for a failure's message.
  std::string Transcript() const;

  // The tools it needs.
  static const std::vector<std::string> kTools;

 private:
  std::string doneFile_;
  std::unique_ptr<xharness::Process> probe_;
};
