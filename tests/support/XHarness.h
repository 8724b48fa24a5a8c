#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

// Runs programs under an X server of its own, for tests and benchmarks of the real program.
namespace xharness {

// Those of `tools` that are not on PATH, separated by spaces; empty when all are.
std::string MissingTools(const std::vector<std::string>& tools);

// A child process, stopped and reaped when this object goes.
class Process {
 public:
  // `environment` holds NAME=value entries added to this process's own.
  explicit Process(const std::vector<std::string>& argv,
                   const std::vector<std::string>& environment = {});
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  pid_t Pid() const { return pid_; }
  // The peak resident memory so far, in KiB, as the kernel counts it.
  long PeakResidentKiB() const;

 private:
  pid_t pid_;
};

// Xvfb on a free display, with one 24-bit screen of the given size.
class XServer {
 public:
  XServer(int width, int height);

  const std::string& Display() const { return display_; }
  std::unique_ptr<Process> Start(const std::vector<std::string>& argv,
                                 std::vector<std::string> environment = {}) const;
  // Runs a shell command with DISPLAY set to this server; its standard output. Throws
  // std::runtime_error when it exits with another status than 0.
  std::string Output(const std::string& command) const;

 private:
  std::unique_ptr<Process> server_;
  std::string display_;
};

}  // namespace xharness
