#include "XHarness.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "DisplayNumbers.h"
#include "OwnWindow.h"

extern char** environ;

namespace xharness {

// Joins the names the shell cannot find with spaces; an empty result means that all were found.
// Each name goes into the command as it stands, so it must be a plain word.
std::string MissingTools(const std::vector<std::string>& tools) {
  std::string missing;
  for (const std::string& tool : tools) {
    const std::string check = "command -v " + tool + " >/dev/null 2>&1";
    if (std::system(check.c_str()) != 0) missing += (missing.empty() ? "" : " ") + tool;
  }
  return missing;
}

// The launcher comes first and gets the program as its argument.
std::vector<std::string> BuiltProgram(const std::string& program) {
  std::vector<std::string> command{EDGEMAPS_LAUNCHER};
  command.push_back(program);
  return command;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // Asked before the clock is read, so `done` runs at least once, even with a limit of 0, and
    // once more after the last sleep.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "edgemaps-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so `pattern` must be writable and holds the real
  // path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // With an error_code, a failed removal is not thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::PrivateDir(const std::string& name) const {
  const std::string dir = File(name);
  // Only the owner gets access. mkdir fails on an existing name, so a second call with the same
  // name throws.
  if (mkdir(dir.c_str(), 0700) != 0) throw std::runtime_error("cannot make " + dir);
  return dir;
}

namespace {

int MemoryFile(const char* name) {
  // Closed on exec, so the child keeps only the copies that dup2 makes on its stdout and stderr.
  const int fd = memfd_create(name, MFD_CLOEXEC);
  if (fd < 0) throw std::runtime_error(std::string("no memory file for ") + name);
  return fd;
}

std::string ReadAll(int fd) {
  std::string text;
  std::array<char, 4096> buffer;
  for (off_t at = 0;;) {
    // The child's stdout or stderr shares this descriptor's file offset. pread leaves it alone,
    // where read would move the place the child writes to next.
    const ssize_t n = pread(fd, buffer.data(), buffer.size(), at);
    if (n <= 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(n));
    at += n;
  }
  return text;
}

}  // namespace

Process::Process(const Launch& launch)
    : output_(MemoryFile("output")), errors_(MemoryFile("errors")) {
  // `unset` filters only the inherited entries below; what `set` holds stays in.
  std::vector<std::string> env(launch.set);
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    if (std::find(launch.unset.begin(), launch.unset.end(), name) == launch.unset.end()) {
      env.push_back(entry);
    }
  }
  std::vector<char*> args;
  // These pointers belong to the strings in launch.argv and, further down, in env, so neither may
  // change before the spawn.
  for (const std::string& a : launch.argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output_, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors_, STDERR_FILENO);
  // A test run in the background ignores SIGINT, which the child would inherit.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  // Earlier entries win: the added ones come first, and a lookup takes the first match.
  const int failed = posix_spawnp(&pid_, args[0], &actions, &attributes, args.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // A throwing constructor skips the destructor, so both descriptors are closed here.
  if (failed != 0) {
    close(output_);
    close(errors_);
    throw std::runtime_error("cannot start " + launch.argv[0]);
  }
}

Process::~Process() {
  // A child not yet reaped is asked to end and then waited for without a time limit, so that it
  // does not stay behind as a zombie.
  if (!status_) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  close(output_);
  close(errors_);
}

std::optional<int> Process::WaitForExit(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // A reaped child cannot be waited for again, so a known status is returned at once. An empty
  // result means that the child was still running at the limit.
  while (!status_) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // Death by a signal is reported the way shells do it: SIGTERM (15) gives 143.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } else if (std::chrono::steady_clock::now() >= end) {
      break;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return status_;
}

std::string Process::Output() const {
  return ReadAll(output_);
}
std::string Process::Errors() const {
  return ReadAll(errors_);
}

void Process::Signal(int signal) const {
  // After reaping, the system may give the same pid to another process, so nothing is sent then.
  if (!status_) kill(pid_, signal);
}

long Process::PeakResidentKiB() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    // stol skips the blanks before the number and stops at the unit after it.
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  // Reached when no such line is found, as after the child has exited, so ask while it runs.
  return -1;
}

UnusedDisplay::UnusedDisplay() {
  const DisplayRange range = TestDisplays();
  for (int n = range.first; n <= range.last; ++n) {
    // A server that listens on the file system alone, or a lock left behind: not unused.
    if (DisplayHeld(n)) continue;
    const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The abstract name: a zero byte, then the path, with no terminating zero.
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("no socket to hold a display with");
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
      socket_ = fd;
      display_ = DisplayName(n);
      return;
    }
    const int error = errno;
    close(fd);
    if (error != EADDRINUSE) throw std::runtime_error("cannot hold display " + DisplayName(n));
  }
  throw std::runtime_error("no free display number to hold: " + range.Describe() +
                           ", and every one of them is held");
}

UnusedDisplay::~UnusedDisplay() {
  close(socket_);
}

namespace {

// Starts Xvfb on display `number`; nothing when another server took the number between the look
// and the start. Throws std::runtime_error with what Xvfb said when it ended for another reason,
// or did not accept clients within 30 s.
std::unique_ptr<Process> StartXvfb(int number, const std::vector<std::string>& options) {
  // Xvfb writes the number to the pipe once it accepts clients; the pipe closes when it ends.
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("no pipe for Xvfb");
  std::vector<std::string> argv{"Xvfb", DisplayName(number), "-displayfd", std::to_string(fds[1])};
  argv.insert(argv.end(), options.begin(), options.end());
  auto server = std::make_unique<Process>(argv);
  close(fds[1]);
  std::string said;
  char c = 0;
  pollfd pipeEnd{fds[0], POLLIN, 0};
  int ready = 0;
  while ((ready = poll(&pipeEnd, 1, 30000)) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') {
    said += c;
  }
  close(fds[0]);
  if (said == std::to_string(number)) return server;
  // Once the pipe has closed it ends at any moment; after 30 s without a word it still runs.
  const std::optional<int> status = server->WaitForExit(std::chrono::seconds(ready == 0 ? 0 : 10));
  if (status && DisplayHeld(number)) return nullptr;
  const std::string how = status ? "ended with status " + std::to_string(*status)
                                 : "did not accept clients within 30 s";
  std::string command;
  for (const std::string& word : argv) command += (command.empty() ? "" : " ") + word;
  throw std::runtime_error("Xvfb " + how + " on " + DisplayName(number) + " (" + command +
                           "), and said: \"" + server->Errors() + "\"");
}

}  // namespace

XServer::XServer(int width, int height, const std::string& authority, int depth) {
  // By default a server resets when its last client leaves, and a client that connects during the
  // reset is refused: the accessibility bus launcher connects once to set its root property and
  // leaves, just as the program starts.
  std::vector<std::string> options{
      "-screen",
      "0",
      std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth),
      "-nolisten",
      "tcp",
      "-noreset"};
  if (!authority.empty()) options.insert(options.end(), {"-auth", authority});
  const DisplayRange range = TestDisplays();
  for (int n = range.first; n <= range.last && !server_; ++n) {
    if (!DisplayHeld(n)) server_ = StartXvfb(n, options);
    if (server_) display_ = DisplayName(n);
  }
  if (!server_) {
    throw std::runtime_error("no free display number for Xvfb: " + range.Describe() +
                             ", and every one of them is held");
  }
}

std::unique_ptr<Process> XServer::Start(const std::vector<std::string>& argv,
                                        std::vector<std::string> environment) const {
  // Goes in front, ahead of a DISPLAY in the caller's own list, because the first match wins.
  environment.insert(environment.begin(), "DISPLAY=" + display_);
  return std::make_unique<Process>(argv, environment);
}

std::unique_ptr<Process> XServer::StartWindowManager(std::vector<std::string> environment) const {
  auto manager = Start({"openbox", "--sm-disable"}, std::move(environment));
  // openbox claims the screen before it loads its theme and enters its loop, and a map request
  // that comes meanwhile waits for the next event that reaches it. So once it has claimed the
  // screen, a window of the harness's own is mapped, and each look at it first makes such an
  // event, until openbox framed it.
  const OwnWindow probe(display_, "edgemaps harness: is a window manager ready?");
  std::optional<int> ended;
  const auto until = [&](const std::function<bool()>& done) {
    return WaitUntil(
        [&] {
          ended = manager->WaitForExit(std::chrono::milliseconds(0));
          return ended || done();
        },
        std::chrono::seconds(30));
  };
  const bool claimed = until([&] { return probe.ScreenClaimed(); });
  if (claimed && !ended) probe.Map();
  const bool framed = claimed && until([&] {
                        probe.Nudge();
                        return probe.Framed();
                      });
  if (ended) {
    throw std::runtime_error("openbox ended with status " + std::to_string(*ended) +
                             " before it framed a window, and said: \"" + manager->Errors() + "\"");
  }
  if (!framed) {
    throw std::runtime_error(std::string("openbox ") +
                             (claimed ? "framed no window" : "never claimed the screen") +
                             " within 30 s, and said: \"" + manager->Errors() + "\"");
  }
  return manager;
}

void XServer::Stop() {
  // Destroying the Process terminates Xvfb and waits for it to end.
  server_.reset();
}

std::string XServer::Output(const std::string& command) const {
  // The shell applies the assignment to the first simple command alone: in `a | b`, only `a` gets
  // it.
  const std::string full = "DISPLAY=" + display_ + " " + command;
  FILE* pipe = popen(full.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string out;
  std::array<char, 4096> buffer;
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    out.append(buffer.data(), n);
  // This is the raw wait status, so a command that exits with 1 is reported as 256.
  const int status = pclose(pipe);
  if (status != 0)
    throw std::runtime_error("'" + command + "' failed (" + std::to_string(status) + ")");
  return out;
}

}  // namespace xharness
