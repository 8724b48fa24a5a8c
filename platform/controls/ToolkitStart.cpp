#include "ToolkitStart.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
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

struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

// The start in progress, up to the main window shown: the toolkit's messages are held back until
// it is known whether it could show it. They may come from the toolkit's own threads too.
struct Start {
  StderrCapture stderrCapture;
  StartFailure failure;
  std::vector<HeldMessage> held;
  std::string program;
};
std::mutex startLock;
std::unique_ptr<Start> current;
QtMessageHandler previous = nullptr;

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const std::lock_guard<std::mutex> lock(startLock);
  if (current == nullptr) return previous(type, context, text);
  const std::string category = context.category == nullptr ? "" : context.category;
  if (type != QtFatalMsg) {
    current->failure.Note(category, text.toStdString());
    current->held.push_back({type, category, text});
    return;
  }
  current->failure.NoteFatal(text.toStdString());
  // The toolkit cannot go on from here, and there is nothing to save yet. Standard error is
  // diverted only while the application object is made.
  current->failure.NoteSystemOutput(current->stderrCapture.Release());
  std::fprintf(stderr, "edgemaps: %s\n", current->failure.Describe(current->program).c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

std::string OwnPath() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? "edgemaps" : path.string();
}

}  // namespace

std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv) {
  {
    const std::lock_guard<std::mutex> lock(startLock);
    current = std::make_unique<Start>();
    current->program = OwnPath();
    previous = qInstallMessageHandler(HoldOrFail);
  }
  auto toolkit = std::make_unique<QApplication>(argc, argv);
  const std::lock_guard<std::mutex> lock(startLock);
  const std::string written = current->stderrCapture.Release();
  std::fputs(written.c_str(), stderr);
  return toolkit;
}

void FinishToolkitStart() {
  const std::lock_guard<std::mutex> lock(startLock);
  if (current == nullptr) return;
  qInstallMessageHandler(previous);
  for (const HeldMessage& m : current->held) {
    const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
    previous(m.type, context, m.text);
  }
  current.reset();
}
