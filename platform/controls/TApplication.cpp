#include "TApplication.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <cstdio>
#include <string>

#include "MainIcon.h"
#include "ToolkitStart.h"

namespace {

// The toolkit gets no arguments of the user's: the program has no command line.
int toolkitArgc = 1;
char toolkitName[] = "edgemaps";
char* toolkitArgv[] = {toolkitName, nullptr};

// The desktop entry's id: a Wayland compositor finds the entry, and its icon, by the window's
// app id. On X11 the window's class stays the program's name, the entry's StartupWMClass.
const char kDesktopEntryId[] = "io.github.edgemaps.Edgemaps";

TColor FromQColor(const QColor& color) {
  return RGB(color.red(), color.green(), color.blue());
}

// The colours of the system colour roles, as the toolkit's palette has them.
SystemColors DesktopColors() {
  const QPalette palette = QApplication::palette();
  SystemColors colors{};
  colors[static_cast<std::size_t>(SystemColor::BtnFace)] =
      FromQColor(palette.color(QPalette::Button));
  colors[static_cast<std::size_t>(SystemColor::WindowText)] =
      FromQColor(palette.color(QPalette::WindowText));
  return colors;
}

}  // namespace

// Never destroyed: when the toolkit loses its display it ends the process with exit() while its
// windows are up, and the exit handlers must then find nothing of ours to tear down. Run releases
// what the application holds, in an order that is safe, before main returns.
TApplication* Application = new TApplication;

TApplication::TApplication() = default;
TApplication::~TApplication() = default;

void TApplication::Fail(const std::string& why) {
  std::fprintf(stderr, "edgemaps: %s\n", why.c_str());
  failed_ = true;
}

void TApplication::Initialize() {
  if (QApplication::instance() == nullptr) {
    QGuiApplication::setDesktopFileName(kDesktopEntryId);
    toolkit_ = StartToolkit(toolkitArgc, toolkitArgv);
  }
  QApplication::setWindowIcon(MainIcon());
  UseDesktopColors(DesktopColors());
}

int TApplication::Run() {
  const bool starts = !failed_ && MainForm() != nullptr;
  if (starts) MainForm()->Show();
  FinishToolkitStart();
  // The last window closed ends the loop.
  const int status = starts ? QApplication::exec() : 1;
  forms_.clear();
  toolkit_.reset();
  failed_ = false;
  return status;
}
