/*
 * Drives one small window over a private X connection; the destructor destroys the window before
 * it closes that connection. Creating, mapping and nudging each end with XSync, so the server has
 * processed the requests on return, though a window manager may act on them later.
 */
#include "OwnWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <stdexcept>

#include "XWindow.h"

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

bool OwnWindow::ScreenClaimed() const {
  XWindowAttributes root;
  // The root's all_event_masks joins what all clients selected, and X grants
  // SubstructureRedirectMask on a window to one client at a time.
  return XGetWindowAttributes(display_, DefaultRootWindow(display_), &root) != 0 &&
         (root.all_event_masks & SubstructureRedirectMask) != 0;
}

void OwnWindow::Map() const {
  XMapWindow(display_, window_);
  XSync(display_, False);
}

bool OwnWindow::Framed() const {
  return xharness::Framed(display_, window_);
}

void OwnWindow::Nudge() const {
  // The same value again still makes the event.
  const long value = 1;
  // Xlib takes format-32 data as longs, even where a long has 64 bits.
  XChangeProperty(display_, DefaultRootWindow(display_),
                  XInternAtom(display_, "EDGEMAPS_HARNESS_NUDGE", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
  XSync(display_, False);
}

}  // namespace xharness
