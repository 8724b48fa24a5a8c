#include "ToolkitStart.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "StartFailure.h"

namespace {

// Standard error, diverted into memory while the toolkit starts: the X library writes a refusal
// there itself, and a failure should read as one line.
class StderrCapture {
 public:
  StderrCapture() {
    std::fflush(stderr);
    memory_ = memfd_create("toolkit-start", MFD_CLOEXEC);
    saved_ = dup(STDERR_FILENO);
    if (memory_ < 0 || saved_ < 0 || dup2(memory_, STDERR_FILENO) < 0) Close();
  }
  ~StderrCapture() { Close(); }

  // Standard error back where it was; what was written meanwhile.
  std::string Release() {
    std::string captured;
    if (memory_ < 0) return captured;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    char buffer[4096];
    for (off_t at = 0;;) {
      const ssize_t n = pread(memory_, buffer, sizeof buffer, at);
      if (n <= 0) break;
      captured.append(buffer, static_cast<std::size_t>(n));
      at += n;
    }
    Close();
    return captured;
  }

 private:
  void Close() {
    if (memory_ >= 0) close(memory_);
    if (saved_ >= 0) close(saved_);
    memory_ = saved_ = -1;
  }

  int memory_ = -1;
  int saved_ = -1;
};

std::optional<std::string> Copied(const char* text) {
  return text == nullptr ? std::nullopt : std::optional<std::string>(text);
}
const char* Raw(const std::optional<std::string>& text) {
  return text ? text->c_str() : nullptr;
}

// A toolkit message as it came, to be passed on later as it would have been then.
class HeldMessage {
 public:
  HeldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
      : type_(type),
        file_(Copied(context.file)),
        function_(Copied(context.function)),
        category_(Copied(context.category)),
        line_(context.line),
        text_(text) {}

  void PassOn(QtMessageHandler handler) const {
    const QMessageLogContext context(Raw(file_), line_, Raw(function_), Raw(category_));
    handler(type_, context, text_);
  }

 private:
  QtMsgType type_;
  std::optional<std::string> file_;
  std::optional<std::string> function_;
  std::optional<std::string> category_;
  int line_;
  QString text_;
};

// The start in progress, up to the main window shown: the toolkit's messages are held back until
// it is known whether it could show it.
struct Start {
  StderrCapture stderrCapture;
  StartFailure failure;
  std::vector<HeldMessage> held;
  std::string program;
};

// The toolkit's messages may come from its own threads too: each is taken under this lock.
std::mutex messageLock;
std::unique_ptr<Start> current;
QtMessageHandler previous = nullptr;
bool displayLossSaid = false;

// The toolkit's word that its connection to the display broke, after which it ends the process.
// Two of its threads may find the loss at once and each say so.
bool SaysTheDisplayIsLost(const QString& text) {
  return text.startsWith(QLatin1String("The X11 connection broke")) ||
         text.startsWith(QLatin1String("The Wayland connection"));
}

// What system libraries wrote meanwhile, written where it was going.
void ReleaseStderr() {
  std::fputs(current->stderrCapture.Release().c_str(), stderr);
}

// What was held, passed on; the start is over.
void EndStart() {
  ReleaseStderr();
  for (const HeldMessage& message : current->held) message.PassOn(previous);
  current.reset();
}

void FailStart(const QString& text) {
  current->failure.NoteFatal(text.toStdString());
  // The toolkit cannot go on from here, and there is nothing to save yet. Standard error is
  // diverted only while the application object is made.
  current->failure.NoteSystemOutput(current->stderrCapture.Release());
  std::fprintf(stderr, "edgemaps: %s\n", current->failure.Describe(current->program).c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const std::lock_guard<std::mutex> lock(messageLock);
  const bool displayLost = SaysTheDisplayIsLost(text);
  if (current != nullptr && type == QtFatalMsg) FailStart(text);
  if (current != nullptr && !displayLost) {
    current->failure.Note(context.category == nullptr ? "" : context.category, text.toStdString());
    current->held.emplace_back(type, context, text);
    return;
  }
  // The display is gone, whether the window showed or not: the toolkit ends the process next.
  if (current != nullptr) EndStart();
  if (displayLost && std::exchange(displayLossSaid, true)) return;
  previous(type, context, text);
}

std::string OwnPath() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? "edgemaps" : path.string();
}

}  // namespace

std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv) {
  {
    const std::lock_guard<std::mutex> lock(messageLock);
    current = std::make_unique<Start>();
    current->program = OwnPath();
    // Installed once, for as long as the process lives.
    if (previous == nullptr) previous = qInstallMessageHandler(Handle);
  }
  auto toolkit = std::make_unique<QApplication>(argc, argv);
  const std::lock_guard<std::mutex> lock(messageLock);
  if (current != nullptr) ReleaseStderr();
  return toolkit;
}

void FinishToolkitStart() {
  const std::lock_guard<std::mutex> lock(messageLock);
  if (current != nullptr) EndStart();
}
