/*
 * Sorts each toolkit message under one lock: during the start it goes to the watcher and is then
 * queued or passed on, afterwards it goes straight to the next handler. Ending the start and
 * ending only the holding share one flush of the queue. The lock is recursive because a handler
 * called under it may call back in, as a watcher that ends the start does.
 */
#include "ToolkitMessages.h"

#include <utility>

namespace controls {
namespace {

// Keeps a null apart from an empty string, so that a replayed context has null where the first one
// had it.
std::optional<std::string> Copied(const char* text) {
  return text == nullptr ? std::nullopt : std::optional<std::string>(text);
}
const char* Raw(const std::optional<std::string>& text) {
  return text ? text->c_str() : nullptr;
}

// The toolkit's word that its connection to the display broke, after which it ends the process.
bool SaysTheDisplayIsLost(const QString& text) {
  return text.startsWith(QLatin1String("The X11 connection broke")) ||
         text.startsWith(QLatin1String("The Wayland connection"));
}

}  // namespace

ToolkitMessages::Held::Held(QtMsgType type, const QMessageLogContext& context, const QString& text)
    : type_(type),
      file_(Copied(context.file)),
      function_(Copied(context.function)),
      category_(Copied(context.category)),
      line_(context.line),
      text_(text) {}

void ToolkitMessages::Held::PassOn(const Handler& handler) const {
  // The context only borrows the strings of this object, so its pointers last no longer than the
  // held message.
  const QMessageLogContext context(Raw(file_), line_, Raw(function_), Raw(category_));
  handler(type_, context, text_);
}

ToolkitMessages::ToolkitMessages(Handler next, Handler watch)
    : next_(std::move(next)), watch_(std::move(watch)) {}

ToolkitMessages::~ToolkitMessages() {
  EndStart();
}

void ToolkitMessages::Take(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const std::lock_guard<std::recursive_mutex> lock(lock_);
  const bool displayLost = SaysTheDisplayIsLost(text);
  if (starting_ && !displayLost) {
    watch_(type, context, text);
    // Read after the watcher has run: if that ended the start, this message goes on at once
    // instead of into a queue already flushed.
    if (holding_) {
      held_.emplace_back(type, context, text);
    } else {
      next_(type, context, text);
    }
    return;
  }
  // The display is gone, whether the window showed or not: the toolkit ends the process next.
  EndStartLocked();
  if (displayLost && std::exchange(displayLossSaid_, true)) return;
  next_(type, context, text);
}

void ToolkitMessages::EndStart() {
  const std::lock_guard<std::recursive_mutex> lock(lock_);
  EndStartLocked();
}

void ToolkitMessages::StopHolding() {
  const std::lock_guard<std::recursive_mutex> lock(lock_);
  PassOnHeldLocked();
}

void ToolkitMessages::EndStartLocked() {
  // Cleared before the flush, so a nested or later call returns here and the queue is not
  // replayed.
  if (!std::exchange(starting_, false)) return;
  PassOnHeldLocked();
}

void ToolkitMessages::PassOnHeldLocked() {
  holding_ = false;
  for (const Held& message : held_) message.PassOn(next_);
  held_.clear();
}

}  // namespace controls
