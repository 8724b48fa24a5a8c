#pragma once

#include <sys/resource.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace controls {

// What the toolkit's start needs from the system, and the one line that says what is short.

// How long the session bus may take to answer before the window shows without it.
inline constexpr std::chrono::milliseconds kBusPatience{1500};

// Before the toolkit starts, which must come after: ends the process with one line on standard
// error and status 1 when the start could not have the file descriptors it needs, or when
// QT_SCALE_FACTOR holds no scale factor it can use. When the session bus takes connections
// but does not answer (the toolkit would wait for it for ever), says so in one line and shuts it
// out: the window then shows without screen-reader support.
void PrepareTheStart();

// The least limit on open file descriptors (ulimit -n) the start is given: it holds about 20 at
// once with screen readers on, and fonts are read meanwhile.
inline constexpr rlim_t kLeastDescriptors = 32;
// Lower than this a scale factor makes a window of no use; higher, one no screen holds and
// pictures no memory does.
inline constexpr double kLeastScaleFactor = 0.25;
inline constexpr double kGreatestScaleFactor = 8;
// An X screen of fewer bits per pixel has a palette, which the toolkit cannot paint on.
inline constexpr int kLeastDepth = 15;

// When `limit` (the soft limit on open file descriptors) is below what the start needs: the line.
std::optional<std::string> DescriptorShortage(rlim_t limit);

// When `value` (QT_SCALE_FACTOR's, set and not empty) is not a number from kLeastScaleFactor to
// kGreatestScaleFactor: the line.
std::optional<std::string> ScaleFactorFault(std::string_view value);

// When a screen of `depth` bits per pixel is too shallow to paint on: the line, naming `screen`.
std::optional<std::string> DepthShortage(int depth, const std::string& screen);

// Why a thread could not start just now, found by starting one with a small stack: the room for
// its usual stack (the address space's limit), or the limit on this user's processes.
std::string NoThread();

// Out of memory: the line.
std::string NoMemory();

// " (ulimit -v limits the address space to N KiB)" when a limit is set, else nothing.
std::string AddressSpaceLimit();

}  // namespace controls
