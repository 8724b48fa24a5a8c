#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/graphics/PixelRect.h"

struct _XDisplay;

// "192,114 696x480", for test failures.
void PrintTo(const PixelRect& rect, std::ostream* out);

// A connection of the test's own to an X server, to watch one top-level window from outside
// its program and to steer it as a window manager or a person would.
namespace xharness {

class Process;

// Whether a window manager framed `window`: it sits in a frame of the manager's, whose margins
// the manager reports in _NET_FRAME_EXTENTS.
bool Framed(_XDisplay* display, unsigned long window);

// Whether the window that a test waits for must also be framed by a window manager.
enum class WindowManager { Absent, Expected };

class XWindow {
 public:
  // Waits up to `limit` for a viewable window titled `title`, framed by a window manager too when
  // one is `Expected`. Throws std::runtime_error when none shows, saying what it saw of each
  // window of that title (not mapped, mapped but not framed) or that there is none, and what
  // `program` (the one that should show it) said meanwhile. From then on, an X request of this
  // process about a window that has gone fails without ending the process.
  XWindow(const std::string& display, const std::string& title, std::chrono::milliseconds limit,
          Process* program = nullptr, WindowManager manager = WindowManager::Absent);
  XWindow(const XWindow&) = delete;
  XWindow& operator=(const XWindow&) = delete;
  ~XWindow();

  // The window's id, as the X tools take it.
  std::string Id() const;
  // The outer frame: the client area and the margins the window manager reports around it.
  PixelRect OuterFrame() const;
  // The client area alone, in root coordinates.
  PixelRect ClientArea() const;
  // Whether a window manager took the window (Framed above).
  bool Managed() const;
  // The names of the states in _NET_WM_STATE, such as _NET_WM_STATE_FULLSCREEN.
  std::vector<std::string> States() const;
  // The window's class, as WM_CLASS holds it (instance, class).
  std::pair<std::string, std::string> Class() const;
  // Waits until neither the window nor its frame got a configure event for `quiet`; false when
  // that did not happen within `limit`.
  bool WaitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);
  // Asks the program to close the window, as a window manager does (WM_DELETE_WINDOW).
  void AskToClose() const;

 private:
  _XDisplay* display_;
  unsigned long window_;
};

// Waits for the window titled `title` that `program` shows on `display`, asks the program to close
// it as a window manager would, and waits up to `limit` for the program to end: its exit status,
// or nothing when it still runs.
std::optional<int> CloseWhenShown(const std::string& display, const std::string& title,
                                  Process& program, std::chrono::milliseconds limit);

}  // namespace xharness
