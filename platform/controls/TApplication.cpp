#include "TApplication.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "MainIcon.h"

namespace {

TApplication application;

// The toolkit gets no arguments of the user's: the program has no command line.
int toolkitArgc = 1;
char toolkitName[] = "edgemaps";
char* toolkitArgv[] = {toolkitName, nullptr};

// The toolkit ends the process when it cannot reach a display; say so and stop instead.
bool DisplayReachable() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const bool wantsX = platform == nullptr || *platform == '\0' || std::string(platform) == "xcb";
  const char* display = std::getenv("DISPLAY");
  return !wantsX || (display != nullptr && *display != '\0');
}

}  // namespace

TApplication* Application = &application;

TApplication::TApplication() = default;
TApplication::~TApplication() = default;

void TApplication::Fail(const std::string& why) {
  std::fprintf(stderr, "edgemaps: %s\n", why.c_str());
  failed_ = true;
}

void TApplication::Initialize() {
  if (QApplication::instance() == nullptr) {
    if (!DisplayReachable()) {
      Fail(
          "no display to open the window on (DISPLAY is not set); run it under xvfb-run, "
          "for example: xvfb-run -s \"-screen 0 1400x1000x24\" edgemaps");
      return;
    }
    toolkit_ = std::make_unique<QApplication>(toolkitArgc, toolkitArgv);
  }
  QApplication::setWindowIcon(MainIcon());
}

int TApplication::Run() {
  int status = 1;
  if (!failed_ && MainForm() != nullptr) {
    MainForm()->Show();
    // The last window closed ends the loop.
    status = QApplication::exec();
  }
  forms_.clear();
  toolkit_.reset();
  failed_ = false;
  return status;
}
