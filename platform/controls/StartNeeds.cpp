/*
 * Checks the limits and settings the program depends on, and words the messages for those that
 * fall short. PrepareTheStart ends the process with status 1 for too few descriptors or an
 * unusable scale factor, but only warns about a silent session bus and cuts it off. The other
 * public functions just return text, where nullopt or an empty string means there is nothing to
 * report.
 */
#include "StartNeeds.h"

#include <pthread.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "SessionBus.h"

namespace controls {
namespace {

std::string KiB(rlim_t bytes) {
  return std::to_string(bytes / 1024) + " KiB";
}

void* Nothing(void*) {
  return nullptr;
}

// Whether a thread with a stack of `stack` bytes starts now; 0, or why not.
int StartThread(std::size_t stack) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, stack);
  pthread_t thread;
  const int error = pthread_create(&thread, &attributes, Nothing, nullptr);
  pthread_attr_destroy(&attributes);
  // Joined, so the trial thread is gone before the answer is returned and no longer counts against
  // the limits.
  if (error == 0) pthread_join(thread, nullptr);
  return error;
}

[[noreturn]] void EndWith(const std::string& line) {
  std::fprintf(stderr, "edgemaps: %s\n", line.c_str());
  std::exit(1);
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace

void PrepareTheStart() {
  rlimit descriptors{};
  getrlimit(RLIMIT_NOFILE, &descriptors);
  if (const auto shortage = DescriptorShortage(descriptors.rlim_cur)) EndWith(*shortage);
  const char* scale = std::getenv("QT_SCALE_FACTOR");
  if (scale != nullptr && *scale != '\0') {
    if (const auto fault = ScaleFactorFault(scale)) EndWith(*fault);
  }
  if (const auto bus = SilentSessionBus(kBusPatience)) {
    std::fprintf(stderr,
                 "edgemaps: the session bus %s does not answer; the window shows without "
                 "screen-reader support\n",
                 bus->c_str());
    // This changes the environment, which other threads must not be reading meanwhile, so the call
    // belongs before they start.
    ShutOutSessionBus();
  }
}

std::optional<std::string> DescriptorShortage(rlim_t limit) {
  if (limit == RLIM_INFINITY || limit >= kLeastDescriptors) return std::nullopt;
  return "only " + std::to_string(limit) + " file descriptors may be open (ulimit -n), and the " +
         "program needs " + std::to_string(kLeastDescriptors) + "; raise the limit";
}

std::optional<std::string> ScaleFactorFault(std::string_view value) {
  const std::string number = Trimmed(value);
  double factor = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), factor);
  // The whole text must be used up: "1.5x" stops at the x and is refused, while " 2 " was trimmed
  // to "2" and parses. from_chars also accepts "inf" and "nan", which isfinite turns away.
  if (!number.empty() && error == std::errc() && end == number.data() + number.size() &&
      std::isfinite(factor) && factor >= kLeastScaleFactor && factor <= kGreatestScaleFactor)
    return std::nullopt;
  // to_chars writes no terminator, so one byte of each buffer is held back for it.
  char least[16];
  char greatest[16];
  *std::to_chars(least, least + sizeof least - 1, kLeastScaleFactor).ptr = '\0';
  *std::to_chars(greatest, greatest + sizeof greatest - 1, kGreatestScaleFactor).ptr = '\0';
  return "QT_SCALE_FACTOR=" + std::string(value) + " is not a scale factor: give a number from " +
         least + " to " + greatest + ", or unset it";
}

std::optional<std::string> DepthShortage(int depth, const std::string& screen) {
  if (depth >= kLeastDepth) return std::nullopt;
  return "the " + screen + " has " + std::to_string(depth) +
         " bits per pixel, and the program needs at least " + std::to_string(kLeastDepth) +
         "; start the X server with a deeper screen, such as Xvfb -screen 0 1400x1000x24";
}

// Tries again with a stack of only 64 KiB. If that thread starts, room for the full-sized stack
// was the trouble; if not, the error of this second try picks the message.
std::string NoThread() {
  // Whether room for a usual stack is what is missing.
  const int small = StartThread(64 * 1024);
  rlimit stack{};
  getrlimit(RLIMIT_STACK, &stack);
  if (small == 0) {
    const std::string size =
        stack.rlim_cur == RLIM_INFINITY ? "usual stack" : KiB(stack.rlim_cur) + " stack";
    const std::string limit = AddressSpaceLimit();
    return "cannot start a thread: no memory for its " + size + limit +
           (limit.empty() ? "" : "; raise the limit");
  }
  rlimit processes{};
  getrlimit(RLIMIT_NPROC, &processes);
  // EAGAIN can also mean a general lack of resources, so the user's process limit is blamed only
  // when one is set.
  if (small == EAGAIN && processes.rlim_cur != RLIM_INFINITY) {
    return "cannot start a thread: this user may have only " + std::to_string(processes.rlim_cur) +
           " processes and threads at once (ulimit -u), and has that many; raise the limit";
  }
  return std::string("cannot start a thread (") + std::strerror(small) + ")";
}

std::string NoMemory() {
  const std::string limit = AddressSpaceLimit();
  return "out of memory" + limit + (limit.empty() ? "" : "; raise the limit");
}

std::string AddressSpaceLimit() {
  rlimit space{};
  getrlimit(RLIMIT_AS, &space);
  // The empty string doubles as "no limit", by which the callers leave out their advice to raise
  // it. Otherwise the text starts with a space, ready to be appended: 1048576 bytes show as 1024
  // KiB.
  if (space.rlim_cur == RLIM_INFINITY) return "";
  return " (ulimit -v limits the address space to " + KiB(space.rlim_cur) + ")";
}

}  // namespace controls
