/*
 * Runs the probe script as a child process and turns the lines it prints into answers: the objects
 * found, the press, and the program's exit status with its errors. Each query parses the output
 * afresh, and word goes back to the probe through the done file.
 */
#include "AccessibilityProbe.h"

#include <fstream>
#include <sstream>
#include <thread>

const std::vector<std::string> AccessibilityProbe::kTools = {
    "dbus-run-session", "gdbus", "/usr/libexec/at-spi-bus-launcher", "/usr/bin/python3"};

AccessibilityProbe::AccessibilityProbe(const xharness::ScratchDir& scratch,
                                       std::vector<std::string> settings)
    : doneFile_(scratch.File("done")) {
  // Neither the desktop's session bus nor its display: only what the test gives.
  std::vector<std::string> command{"dbus-run-session",   "--",      "/usr/bin/python3",
                                   EDGEMAPS_ATSPI_PROBE, "Button3", doneFile_};
  for (std::string& word : xharness::BuiltProgram(EDGEMAPS_PROGRAM)) {
    command.push_back(std::move(word));
  }
  probe_ = std::make_unique<xharness::Process>(xharness::Launch{
      std::move(command),
      std::move(settings),
      {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
       "XDG_RUNTIME_DIR", "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"}});
}

bool AccessibilityProbe::WaitForPress(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    std::istringstream lines(probe_->Output());
    for (std::string line; std::getline(lines, line);) {
      if (line == "pressed") return true;
    }
    // Doubles as the pause between polls, and ends the wait early once the probe has exited.
    if (probe_->WaitForExit(std::chrono::milliseconds(50))) return false;
  }
  return false;
}

std::vector<std::string> AccessibilityProbe::Objects() const {
  std::vector<std::string> objects;
  std::istringstream lines(probe_->Output());
  for (std::string line; std::getline(lines, line);) {
    // "object frame|Form1|" gives "frame|Form1|": the prefix is 7 characters long.
    if (line.rfind("object ", 0) == 0) objects.push_back(line.substr(7));
  }
  return objects;
}

void AccessibilityProbe::StopProgram() const {
  // The temporary stream closes at the end of the statement, so the file is written when this
  // returns.
  std::ofstream(doneFile_).put('\n');
}

std::optional<AccessibilityProbe::End> AccessibilityProbe::WaitForEnd(
    std::chrono::milliseconds limit) {
  if (!probe_->WaitForExit(limit)) return std::nullopt;
  const std::string output = probe_->Output();
  // The leading newline ties the match to the start of a line. In "pressed\nexit 0\nwarning" it is
  // at 7, the status starts at 13, the line ends at 14, and "warning" becomes the errors.
  const auto at = output.find("\nexit ");
  if (at == std::string::npos) return std::nullopt;
  const auto lineEnd = output.find('\n', at + 1);
  return End{std::stoi(output.substr(at + 6, lineEnd - at - 6)),
             lineEnd == std::string::npos ? "" : output.substr(lineEnd + 1)};
}

std::string AccessibilityProbe::Transcript() const {
  return probe_->Output() + probe_->Errors();
}
