#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Runs programs under an X server of their own, for tests and benchmarks of the real program.
namespace xharness {

// Those of `tools` that are not on PATH, separated by spaces; empty when all are.
std::string MissingTools(const std::vector<std::string>& tools);

// The command that starts `program`, built by this build: the program itself, or, in a build for
// another processor, the build's emulator (CMAKE_CROSSCOMPILING_EMULATOR) with the program.
std::vector<std::string> BuiltProgram(const std::string& program);

// Asks `done` every 50 ms until it holds or `limit` passed; whether it held.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

// A directory of its own under the test's temporary directory, removed with what it holds.
class ScratchDir {
 public:
  ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir();

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // A directory in it that only this user may enter, as XDG_RUNTIME_DIR must be.
  std::string PrivateDir(const std::string& name) const;

 private:
  std::string path_;
};

// How to start a child process.
struct Launch {
  std::vector<std::string> argv;
  // NAME=value entries added to this process's own environment.
  std::vector<std::string> set = {};
  // Names of this process's environment that the child does not get.
  std::vector<std::string> unset = {};
};

// A child process whose standard output and error are kept; stopped and reaped when this object
// goes, if it still runs. It starts with every signal at its default action, whatever this
// process ignores.
class Process {
 public:
  explicit Process(const Launch& launch);
  explicit Process(const std::vector<std::string>& argv,
                   const std::vector<std::string>& environment = {})
      : Process(Launch{argv, environment}) {}
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  pid_t Pid() const { return pid_; }
  // The peak resident memory so far, in KiB, as the kernel counts it.
  long PeakResidentKiB() const;
  // Waits up to `limit` for it to end by itself; its exit status (128 + the signal's number when
  // a signal ended it), or nothing when it still runs.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);
  // What it wrote to standard output and standard error so far.
  std::string Output() const;
  std::string Errors() const;
  // Sends it `signal`.
  void Signal(int signal) const;

 private:
  pid_t pid_;
  int output_;
  int errors_;
  std::optional<int> status_;
};

// A display number of TestDisplays() (DisplayNumbers.h) that no X server holds, kept from every
// server started meanwhile until this object goes. A number is held by whoever binds its abstract
// socket first, as Xvfb does: this binds it and never listens, so a client is refused there, and
// XServer below passes it by.
class UnusedDisplay {
 public:
  UnusedDisplay();
  UnusedDisplay(const UnusedDisplay&) = delete;
  UnusedDisplay& operator=(const UnusedDisplay&) = delete;
  ~UnusedDisplay();

  const std::string& Display() const { return display_; }

 private:
  int socket_ = -1;
  std::string display_;
};

// Xvfb on the lowest number of TestDisplays() that no other server or UnusedDisplay holds, with
// one screen of the given size and depth in bits (8 gives a palette screen); with `authority` (a
// cookie file) it lets in only clients that present a cookie from it. Throws std::runtime_error,
// with what Xvfb said, when it cannot start, and when every number in the range is held.
class XServer {
 public:
  XServer(int width, int height, const std::string& authority = "", int depth = 24);

  const std::string& Display() const { return display_; }
  std::unique_ptr<Process> Start(const std::vector<std::string>& argv,
                                 std::vector<std::string> environment = {}) const;
  // Starts openbox on it, with `environment` added to its own, and waits until it has framed a
  // window of the harness's own; throws std::runtime_error, with what openbox said, when it ends
  // or never does.
  std::unique_ptr<Process> StartWindowManager(std::vector<std::string> environment = {}) const;
  // Ends the server under its clients, as when it dies; Display() then names no server.
  void Stop();
  // Runs a shell command with DISPLAY set to this server; its standard output. Throws
  // std::runtime_error when it exits with another status than 0.
  std::string Output(const std::string& command) const;

 private:
  std::unique_ptr<Process> server_;
  std::string display_;
};

}  // namespace xharness
