#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/XHarness.h"

// Debian's headless weston on a socket in a runtime directory of the test's own, with no X
// server: a Wayland desktop for the real program.
class Compositor {
 public:
  // Starts it and waits until it takes clients; throws std::runtime_error when it never does.
  explicit Compositor(const xharness::ScratchDir& scratch);

  // WAYLAND_DISPLAY and XDG_RUNTIME_DIR, as a client needs them to reach it.
  std::vector<std::string> ClientSettings() const;
  // Ends it under its clients, as when it dies.
  void Stop();

  // Why no program of this build can talk to the machine's weston, when that is so.
  static std::optional<std::string> Unreachable();

 private:
  std::string runtime_;
  std::unique_ptr<xharness::Process> weston_;
};
