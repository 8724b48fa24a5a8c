#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace controls {

// Where the toolkit's warnings and errors go, from any of its threads. While the toolkit starts
// they are kept back, so that a start that fails prints just one line. When the window shows, the
// kept ones are printed as they came, once, and from then on each is printed at once.
// One message is never kept back: that the display is lost, because the toolkit ends the process
// right after it. It is printed at once (after any kept ones), and only once, however many of the
// toolkit's threads report it.
class ToolkitMessages {
 public:
  using Handler = std::function<void(QtMsgType, const QMessageLogContext&, const QString&)>;

  // `next` takes what passes on; `watch` hears each message of the start as it comes, before it
  // is held, and may end the process, passing on what is held first (EndStart).
  ToolkitMessages(Handler next, Handler watch);
  // What is still held passes on.
  ~ToolkitMessages();
  ToolkitMessages(const ToolkitMessages&) = delete;
  ToolkitMessages& operator=(const ToolkitMessages&) = delete;

  void Take(QtMsgType type, const QMessageLogContext& context, const QString& text);
  // The start is over: what was held passes on, and from now on every message does at once.
  void EndStart();
  // The start stalls: what was held passes on, and from now on every message does at once, the
  // start's heard by `watch` still.
  void StopHolding();

 private:
  // A message as it came, to be passed on later as it would have been then.
  class Held {
   public:
    Held(QtMsgType type, const QMessageLogContext& context, const QString& text);
    void PassOn(const Handler& handler) const;

   private:
    QtMsgType type_;
    std::optional<std::string> file_;
    std::optional<std::string> function_;
    std::optional<std::string> category_;
    int line_;
    QString text_;
  };

  void EndStartLocked();
  void PassOnHeldLocked();

  std::recursive_mutex lock_;
  const Handler next_;
  const Handler watch_;
  bool starting_ = true;
  bool holding_ = true;
  bool displayLossSaid_ = false;
  std::vector<Held> held_;
};

}  // namespace controls
