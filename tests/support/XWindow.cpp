/*
 * Finds a program's window on an X display by its title, over a client connection of its own, then
 * reports its geometry, frame, states and class or asks it to close. The constructor searches the
 * window tree until a match is viewable and, unless no window manager is expected, framed. It then
 * selects the structure events that WaitForQuiet reads. The queries ask the server again at each
 * call, so they show the window as it is at that moment. The error handler installed on the way is
 * shared by the whole process.
 */
#include "XWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "XHarness.h"

// GoogleTest finds this by argument-dependent lookup, so it must stay outside xharness, beside
// PixelRect. A failed comparison then reads like 10,20 300x200.
void PrintTo(const PixelRect& rect, std::ostream* out) {
  *out << rect.left << "," << rect.top << " " << rect.width << "x" << rect.height;
}

namespace xharness {

namespace {

// Every window under `parent` (and `parent` itself) titled `title`, whatever its state.
void FindAll(Display* display, Window parent, const std::string& title,
             std::vector<Window>& found) {
  char* name = nullptr;
  // A window without a title is no match, but its children are still searched.
  if (XFetchName(display, parent, &name) != 0 && name != nullptr) {
    if (title == name) found.push_back(parent);
    XFree(name);
  }
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count) != 0) {
    // An outer window is listed before those inside it, so the constructor tries it first.
    for (unsigned k = 0; k < count; ++k) FindAll(display, children[k], title, found);
    if (children != nullptr) XFree(children);
  }
}

// The 32-bit items of a property, or none.
std::vector<long> Property(Display* display, Window window, const char* name, Atom type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> items;
  // Reads at most 1024 items. A property of another type than the one asked for comes back with a
  // count of 0, and so gives an empty list.
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                         &actualType, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    if (format == 32) {
      // Xlib delivers items of format 32 as C longs, even where a long has 64 bits; reading them
      // as 32-bit integers would split each one.
      const long* values = reinterpret_cast<const long*>(data);
      items.assign(values, values + count);
    }
    XFree(data);
  }
  return items;
}

// A window can go between two of the search's requests about it, as its program destroys it:
// the request then fails with BadWindow, for which Xlib's own handler would end this process.
// Such a request just fails instead, and the search takes the window as no match.
int (*xlibHandler)(Display*, XErrorEvent*) = nullptr;

int ForgiveWindowsThatWent(Display* display, XErrorEvent* error) {
  // The handler is null only until XSetErrorHandler's result has been stored.
  if (error->error_code == BadWindow || xlibHandler == nullptr) return 0;
  return xlibHandler(display, error);
}

void ForgiveWindowsThatWentFromNowOn() {
  static std::once_flag once;
  // Once only: a second installation would get this very handler back as the previous one, and any
  // error but BadWindow would then call it without end.
  std::call_once(once, [] { xlibHandler = XSetErrorHandler(ForgiveWindowsThatWent); });
}

Window Parent(Display* display, Window window) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  // 0 stands for a failed query, and is also what the root window has as its parent; Framed counts
  // both as not framed.
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
  if (children != nullptr) XFree(children);
  return parent;
}

bool Viewable(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

// What a test that waits for `window` sees of it: "not mapped (a child of the root, not in
// _NET_CLIENT_LIST, no _NET_FRAME_EXTENTS)".
std::string Seen(Display* display, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return "gone";
  const Window root = DefaultRootWindow(display);
  // IsUnviewable means mapped under an ancestor that is not, so only a viewable window reaches the
  // question of its frame.
  std::string state = attributes.map_state == IsUnmapped     ? "not mapped"
                      : attributes.map_state == IsUnviewable ? "mapped inside a window that is not"
                      : Framed(display, window)              ? "mapped and framed"
                                                : "mapped but not framed by a window manager";
  const std::vector<long> listed = Property(display, root, "_NET_CLIENT_LIST", XA_WINDOW);
  const bool inList =
      std::find(listed.begin(), listed.end(), static_cast<long>(window)) != listed.end();
  state +=
      Parent(display, window) == root ? " (a child of the root, " : " (inside another window, ";
  state += inList ? "in _NET_CLIENT_LIST, " : "not in _NET_CLIENT_LIST, ";
  state += Property(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL).size() == 4
               ? "with _NET_FRAME_EXTENTS)"
               : "no _NET_FRAME_EXTENTS)";
  return state;
}

}  // namespace

bool Framed(Display* display, Window window) {
  // Both signs are needed: a window manager has put the window inside another one, and has
  // published the four frame widths that OuterFrame reads.
  const Window parent = Parent(display, window);
  return parent != 0 && parent != DefaultRootWindow(display) &&
         Property(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL).size() == 4;
}

XWindow::XWindow(const std::string& display, const std::string& title,
                 std::chrono::milliseconds limit, Process* program, WindowManager manager)
    : display_(XOpenDisplay(display.c_str())), window_(0) {
  if (display_ == nullptr) {
    throw std::runtime_error("cannot open the display " + display);
  }
  // Must come before the first search, which may ask about windows that are just being destroyed.
  ForgiveWindowsThatWentFromNowOn();
  std::vector<Window> titled;
  const auto found = [&] {
    // Each look starts afresh, so after a timeout the list holds what the last look found, and the
    // message describes that.
    titled.clear();
    FindAll(display_, DefaultRootWindow(display_), title, titled);
    for (Window w : titled) {
      if (Viewable(display_, w) && (manager == WindowManager::Absent || Framed(display_, w))) {
        window_ = w;
        return true;
      }
    }
    return false;
  };
  if (!WaitUntil(found, limit)) {
    std::string seen;
    for (Window w : titled) {
      seen += seen.empty() ? "the window titled " + title + " on " + display + " is "
                           : "; another of that title is ";
      // Seen still queries the server, so the display is closed only after this loop. The
      // destructor does not run when a constructor throws, hence the explicit close.
      seen += Seen(display_, w);
    }
    if (seen.empty()) seen = "no window titled " + title + " on " + display;
    XCloseDisplay(display_);
    if (program != nullptr) {
      const auto status = program->WaitForExit(std::chrono::milliseconds(0));
      seen += status ? "; the program ended with status " + std::to_string(*status)
                     : "; the program still runs";
      seen += ", and said: \"" + program->Errors() + "\"";
    }
    throw std::runtime_error(seen);
  }
  XSelectInput(display_, window_, StructureNotifyMask);
  // Under a window manager the frame is the root's child, so its moves are reported here and not
  // through the window itself.
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  // Waits until the server has handled both selections, so that no later change goes unreported;
  // False keeps events already queued.
  XSync(display_, False);
}

XWindow::~XWindow() {
  XCloseDisplay(display_);
}

std::string XWindow::Id() const {
  return std::to_string(window_);
}

PixelRect XWindow::ClientArea() const {
  XWindowAttributes attributes;
  XGetWindowAttributes(display_, window_, &attributes);
  int x = 0, y = 0;
  Window child = 0;
  // The attributes give a position relative to the parent, which may be the frame, so the window's
  // own origin is translated to root coordinates.
  XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y, attributes.width, attributes.height};
}

PixelRect XWindow::OuterFrame() const {
  const PixelRect client = ClientArea();
  const std::vector<long> extents = Property(display_, window_, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  if (extents.size() != 4) return client;
  // The property's order is left, right, top, bottom. A client area of 100,80 300x200 with extents
  // 1, 1, 20, 5 gives 99,60 302x225.
  const int left = static_cast<int>(extents[0]), right = static_cast<int>(extents[1]);
  const int top = static_cast<int>(extents[2]), bottom = static_cast<int>(extents[3]);
  return {client.left - left, client.top - top, client.width + left + right,
          client.height + top + bottom};
}

bool XWindow::Managed() const {
  return Framed(display_, window_);
}

std::vector<std::string> XWindow::States() const {
  std::vector<std::string> names;
  for (long atom : Property(display_, window_, "_NET_WM_STATE", XA_ATOM)) {
    char* name = XGetAtomName(display_, static_cast<Atom>(atom));
    if (name != nullptr) {
      names.emplace_back(name);
      XFree(name);
    }
  }
  return names;
}

std::pair<std::string, std::string> XWindow::Class() const {
  XClassHint hint{nullptr, nullptr};
  std::pair<std::string, std::string> names;
  if (XGetClassHint(display_, window_, &hint) != 0) {
    names = {hint.res_name == nullptr ? "" : hint.res_name,
             hint.res_class == nullptr ? "" : hint.res_class};
    if (hint.res_name != nullptr) XFree(hint.res_name);
    if (hint.res_class != nullptr) XFree(hint.res_class);
  }
  return names;
}

bool XWindow::WaitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + limit;
  // Quiet is counted from the call at the earliest, so a limit shorter than quiet gives false even
  // when nothing moves.
  auto lastConfigure = Clock::now();
  while (Clock::now() < end) {
    // XPending keeps XNextEvent from blocking. A ConfigureNotify from any child of the root
    // restarts the count: with quiet at 200 ms, one read at 150 ms puts success off to about 350
    // ms.
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == ConfigureNotify) lastConfigure = Clock::now();
    }
    if (Clock::now() - lastConfigure >= quiet) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

void XWindow::AskToClose() const {
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the message to the client that created the
  // window, here the program under test.
  XSendEvent(display_, window_, False, NoEventMask, &event);
  // No reply is awaited, so without the flush the request could stay in Xlib's buffer.
  XFlush(display_);
}

std::optional<int> CloseWhenShown(const std::string& display, const std::string& title,
                                  Process& program, std::chrono::milliseconds limit) {
  // The temporary closes its connection at the end of this statement, before the wait for the
  // exit. The 30 s for the window to appear do not count towards limit.
  XWindow(display, title, std::chrono::seconds(30), &program).AskToClose();
  return program.WaitForExit(limit);
}

}  // namespace xharness
