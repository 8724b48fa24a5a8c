#include "ToolkitLifecycle.h"

#include <QIcon>
#include <QPalette>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "MainIcon.h"

namespace controls {
namespace {

// The toolkit gets no arguments of the user's: the program has no command line.
int toolkitArgc = 1;
char toolkitName[] = "edgemaps";
char* toolkitArgv[] = {toolkitName, nullptr};

// Where the toolkit's message handler takes each message, from whichever thread gives it.
std::atomic<ToolkitMessages*> routed{nullptr};

void TakeRouted(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  routed.load()->Take(type, context, text);
}

QtMessageHandler RouteTo(ToolkitMessages& messages) {
  routed.store(&messages);
  return qInstallMessageHandler(TakeRouted);
}

TColor FromQColor(const QColor& color) {
  return RGB(color.red(), color.green(), color.blue());
}

std::string OwnPath() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? "edgemaps" : path.string();
}

}  // namespace

SystemColors SystemColorsOf(const QPalette& palette) {
  SystemColors colors{};
  colors[static_cast<std::size_t>(SystemColor::BtnFace)] =
      FromQColor(palette.color(QPalette::Button));
  colors[static_cast<std::size_t>(SystemColor::WindowText)] =
      FromQColor(palette.color(QPalette::WindowText));
  return colors;
}

MessageRoute::MessageRoute(ToolkitMessages& messages, QtMessageHandler& previous)
    : previous_(RouteTo(messages)) {
  previous = previous_;
}

MessageRoute::~MessageRoute() {
  qInstallMessageHandler(previous_);
  routed.store(nullptr);
}

ToolkitLifecycle::ToolkitLifecycle()
    : program_(OwnPath()),
      messages_([this](QtMsgType type, const QMessageLogContext& context,
                       const QString& text) { previous_(type, context, text); },
                [this](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                  Watch(type, context, text);
                }),
      route_(messages_, previous_),
      application_(toolkitArgc, toolkitArgv) {
  // What system libraries wrote meanwhile, written where it was going.
  std::fputs(systemOutput_.Release().c_str(), stderr);
  QApplication::setWindowIcon(MainIcon());
  graphics::UseDesktopColors(SystemColorsOf(QApplication::palette()));
}

ToolkitLifecycle::~ToolkitLifecycle() = default;

void ToolkitLifecycle::Watch(QtMsgType type, const QMessageLogContext& context,
                             const QString& text) {
  if (type != QtFatalMsg) {
    failure_.Note(context.category == nullptr ? "" : context.category, text.toStdString());
    return;
  }
  // The toolkit cannot go on from here, and there is nothing to save yet.
  failure_.NoteFatal(text.toStdString());
  failure_.NoteSystemOutput(systemOutput_.Release());
  std::fprintf(stderr, "edgemaps: %s\n", failure_.Describe(program_).c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

void ToolkitLifecycle::Keep(std::unique_ptr<TForm> form) {
  forms_.push_back(std::move(form));
}

int ToolkitLifecycle::Run() {
  if (MainForm() == nullptr) return 1;
  MainForm()->Show();
  messages_.EndStart();
  // The last window closed ends the loop.
  return QApplication::exec();
}

}  // namespace controls
