#include "OwnWindow.h"

#include <X11/Xlib.h>

#include <stdexcept>

namespace xharness {

OwnWindow::OwnWindow(const std::string& display, const std::string& title)
    : display_(XOpenDisplay(display.c_str())) {
  if (display_ == nullptr) throw std::runtime_error("cannot open the display " + display);
  window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 32, 32, 0, 0, 0);
  XStoreName(display_, window_, title.c_str());
  XSync(display_, False);
}

OwnWindow::~OwnWindow() {
  XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

void OwnWindow::Map() const {
  XMapWindow(display_, window_);
  XSync(display_, False);
}

}  // namespace xharness
