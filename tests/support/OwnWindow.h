#pragma once

#include <string>

struct _XDisplay;

namespace xharness {

// A small top-level window of the harness's own, on a connection of its own, destroyed with it:
// to learn when a window manager handles windows, and to show a window test what it may meet.
class OwnWindow {
 public:
  // Made, titled `title`, and not mapped yet.
  OwnWindow(const std::string& display, const std::string& title);
  OwnWindow(const OwnWindow&) = delete;
  OwnWindow& operator=(const OwnWindow&) = delete;
  ~OwnWindow();

  // Whether some client, a window manager, has claimed the screen: map requests go to it.
  bool ScreenClaimed() const;
  // Asks for it to be shown; with a window manager, the manager decides when.
  void Map() const;
  // Whether a window manager framed it, as XWindow::Managed tells.
  bool Framed() const;
  // Changes a property of the root window, which every window manager watches: the event makes
  // a manager that has a request waiting unread handle it.
  void Nudge() const;

 private:
  _XDisplay* display_;
  unsigned long window_;
};

}  // namespace xharness
