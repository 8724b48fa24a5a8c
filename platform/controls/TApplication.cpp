#include "TApplication.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <string>

#include "MainIcon.h"
#include "ToolkitStart.h"

namespace {

TApplication application;

// The toolkit gets no arguments of the user's: the program has no command line.
int toolkitArgc = 1;
char toolkitName[] = "edgemaps";
char* toolkitArgv[] = {toolkitName, nullptr};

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
    toolkit_ = StartToolkit(toolkitArgc, toolkitArgv);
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
