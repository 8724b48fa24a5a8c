#pragma once

#include <string>

struct _XDisplay;

namespace xharness {

// A small top-level window of the harness's own, on a connection of its own, destroyed with it:
// to show a window test what it may meet.
class OwnWindow {
 public:
  // Made, titled `title`, and not mapped yet.
  OwnWindow(const std::string& display, const std::string& title);
  OwnWindow(const OwnWindow&) = delete;
  OwnWindow& operator=(const OwnWindow&) = delete;
  ~OwnWindow();

  // Asks for it to be shown; with a window manager, the manager decides when.
  void Map() const;

 private:
  _XDisplay* display_;
  unsigned long window_;
};

}  // namespace xharness
