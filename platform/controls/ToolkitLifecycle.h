#pragma once

#include <QApplication>
#include <chrono>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "StallWatch.h"
#include "StartFailure.h"
#include "StderrCapture.h"
#include "TForm.h"
#include "ToolkitMessages.h"
#include "platform/graphics/Color.h"

class QPalette;

namespace controls {

// How long a start may take before what the toolkit said meanwhile passes on: far longer than
// any start that does not wait, on an emulated processor or under a sanitizer too.
inline constexpr std::chrono::seconds kStallPatience{10};

// The colours of the system colour roles, as `palette` paints them.
SystemColors SystemColorsOf(const QPalette& palette);

// Takes the toolkit's messages, from every thread, to `messages` while it lives, and sets
// `previous` to where they went before; they go there again once it is gone, and so does the
// route of an earlier one that this one covered.
class MessageRoute {
 public:
  MessageRoute(ToolkitMessages& messages, QtMessageHandler& previous);
  ~MessageRoute();
  MessageRoute(const MessageRoute&) = delete;
  MessageRoute& operator=(const MessageRoute&) = delete;

 private:
  ToolkitMessages* const previousMessages_;
  const QtMessageHandler previous_;
};

// The toolkit while the program uses it, and all it holds. The members are made in the order they
// are declared and go in the opposite order, which is the safe one: the forms, then the
// application object, then the route of the toolkit's messages, and last the messages still held,
// which pass on.
class ToolkitLifecycle {
 public:
  // Starts the toolkit on the platform it picks itself, and reads the desktop's colours for the
  // system colour roles. When it finds no usable display (or no platform plugin, or no screen),
  // says what was tried and what to do in one line on standard error and ends the process with
  // status 1. Until the start is over the toolkit's messages are held back. A start that cannot
  // go on for want of memory, or on a screen too shallow to paint on, passes them on, says so in
  // one line and ends with status 1 too; so does a thread the toolkit cannot start, at any time.
  // A start that takes longer than kStallPatience goes on, but what was held passes on then.
  // Throws std::system_error when not even its own thread starts.
  ToolkitLifecycle();
  ~ToolkitLifecycle();
  ToolkitLifecycle(const ToolkitLifecycle&) = delete;
  ToolkitLifecycle& operator=(const ToolkitLifecycle&) = delete;

  // The first form kept is the main window.
  void Keep(std::unique_ptr<TForm> form);
  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

  // Shows the main window, which ends the start, and runs the event loop until the last window
  // is closed; 0. Without a main window, 1.
  int Run();

 private:
  // Each message of the start, as it comes.
  void Watch(QtMsgType type, const QMessageLogContext& context, const QString& text);
  // Each message on its way out, in the start (once it is over) or after it.
  void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& text);
  // Ends the program when `text` says the toolkit could not have a thread or the window's pixels:
  // whatever waits for them would wait for ever, in the start or after it.
  void EndIfStarved(const QString& text);
  // Ends the program that cannot go on: what was held passes on, then `line`; status 1.
  [[noreturn]] void EndWith(const std::string& line);
  // Where the start's allocations that fail end.
  static void OutOfMemory();
  // The start stalls: what was held, and what system libraries wrote, pass on.
  void PassOnWhatWasHeld();

  const std::string program_;  // the program's own path, for the failure's hint
  StartFailure failure_;
  QtMessageHandler previous_ = nullptr;
  ToolkitMessages messages_;
  MessageRoute route_;
  StderrCapture systemOutput_;  // while the application object is made
  StallWatch stallWatch_;       // over when the start is
  const std::string noMemory_;  // the line, made while there is memory for it
  const std::new_handler previousNewHandler_;
  QApplication application_;
  std::vector<std::unique_ptr<TForm>> forms_;
};

}  // namespace controls
