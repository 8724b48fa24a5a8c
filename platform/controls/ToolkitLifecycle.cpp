#include "ToolkitLifecycle.h"

#include <dlfcn.h>

#include <QFileInfo>
#include <QIcon>
#include <QPalette>
#include <QScreen>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "MainIcon.h"
#include "StartNeeds.h"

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

TColor FromQColor(const QColor& color) {
  return RGB(color.red(), color.green(), color.blue());
}

// The toolkit whose start ends where an allocation fails.
std::atomic<ToolkitLifecycle*> startingToolkit{nullptr};

std::new_handler RouteFailedAllocations(ToolkitLifecycle* toolkit, std::new_handler handler) {
  startingToolkit.store(toolkit);
  return std::set_new_handler(handler);
}

// The toolkit's word that a thread it needs did not start.
bool SaysNoThreadStarted(const QString& text) {
  return text.startsWith(QLatin1String("QThread::start: Thread creation error"));
}

// The toolkit's word that it has no memory for the window's pixels, after which it paints through
// a null pointer.
bool SaysNoMemoryForPixels(const QString& text) {
  return text.startsWith(QLatin1String("failed to mmap segment from X server"));
}

// What the dynamic loader says of the toolkit's platform plugin `name`, where the toolkit looks
// for it; empty when it loads, or when its file has another name.
std::string LoaderError(const std::string& name) {
  for (const QString& folder : QCoreApplication::libraryPaths()) {
    const QString file = folder + "/platforms/libq" + QString::fromStdString(name) + ".so";
    if (!QFileInfo::exists(file)) continue;
    void* plugin = dlopen(file.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (plugin == nullptr) return dlerror();
    dlclose(plugin);
    return "";
  }
  return "";
}

// The screen the window would show on, as the line names it.
std::string ScreenName(const QScreen& screen) {
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    return "X screen " + qEnvironmentVariable("DISPLAY").toStdString();
  return "screen " + screen.name().toStdString();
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
    : previousMessages_(routed.exchange(&messages)), previous_(qInstallMessageHandler(TakeRouted)) {
  previous = previous_;
}

MessageRoute::~MessageRoute() {
  qInstallMessageHandler(previous_);
  routed.store(previousMessages_);
}

ToolkitLifecycle::ToolkitLifecycle()
    : program_(OwnPath()),
      messages_([this](QtMsgType type, const QMessageLogContext& context,
                       const QString& text) { PassOn(type, context, text); },
                [this](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                  Watch(type, context, text);
                }),
      route_(messages_, previous_),
      stallWatch_(kStallPatience, [this] { PassOnWhatWasHeld(); }),
      noMemory_(NoMemory()),
      previousNewHandler_(RouteFailedAllocations(this, OutOfMemory)),
      application_(toolkitArgc, toolkitArgv) {
  // What system libraries wrote meanwhile, written where it was going.
  std::fputs(systemOutput_.Release().c_str(), stderr);
  // Without a screen the toolkit says so itself when the window is made.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    if (const auto shallow = DepthShortage(screen->depth(), ScreenName(*screen))) EndWith(*shallow);
  }
  QApplication::setWindowIcon(MainIcon());
  graphics::UseDesktopColors(SystemColorsOf(QApplication::palette()));
}

ToolkitLifecycle::~ToolkitLifecycle() {
  std::set_new_handler(previousNewHandler_);
  startingToolkit.store(nullptr);
}

void ToolkitLifecycle::OutOfMemory() {
  std::set_new_handler(nullptr);
  ToolkitLifecycle* toolkit = startingToolkit.load();
  toolkit->EndWith(toolkit->noMemory_);
}

void ToolkitLifecycle::PassOnWhatWasHeld() {
  std::fputs(systemOutput_.Release().c_str(), stderr);
  messages_.StopHolding();
}

void ToolkitLifecycle::EndWith(const std::string& line) {
  try {
    std::fputs(systemOutput_.Release().c_str(), stderr);
    messages_.EndStart();
  } catch (const std::bad_alloc&) {
    // Out of memory: the line still goes out.
  }
  std::fprintf(stderr, "edgemaps: %s\n", line.c_str());
  std::fflush(stderr);
  // Toolkit threads may be running: nothing is torn down under them.
  std::_Exit(1);
}

void ToolkitLifecycle::EndIfStarved(const QString& text) {
  if (SaysNoThreadStarted(text)) EndWith(NoThread());
  if (SaysNoMemoryForPixels(text)) EndWith(NoMemory());
}

void ToolkitLifecycle::PassOn(QtMsgType type, const QMessageLogContext& context,
                              const QString& text) {
  EndIfStarved(text);
  previous_(type, context, text);
}

void ToolkitLifecycle::Watch(QtMsgType type, const QMessageLogContext& context,
                             const QString& text) {
  EndIfStarved(text);
  if (type != QtFatalMsg) {
    failure_.Note(context.category == nullptr ? "" : context.category, text.toStdString());
    return;
  }
  // The toolkit cannot go on from here, and there is nothing to save yet.
  failure_.NoteFatal(text.toStdString());
  for (const std::string& plugin : failure_.PluginsFoundButNotLoaded()) {
    const std::string error = LoaderError(plugin);
    const std::string limit = AddressSpaceLimit();
    if (!error.empty()) failure_.NoteLoadError(plugin, error + limit, !limit.empty());
  }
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
  stallWatch_.End();
  messages_.EndStart();
  std::set_new_handler(previousNewHandler_);
  // The last window closed ends the loop.
  return QApplication::exec();
}

}  // namespace controls
