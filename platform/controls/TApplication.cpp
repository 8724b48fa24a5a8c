#include "TApplication.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "ControlsRegistry.h"
#include "MainIcon.h"
#include "platform/streaming/FormResources.h"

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

TColor FromQColor(const QColor& color) {
  return RGB(color.red(), color.green(), color.blue());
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
  const QPalette palette = QApplication::palette();
  SetSystemColor(SystemColor::BtnFace, FromQColor(palette.color(QPalette::Button)));
  SetSystemColor(SystemColor::WindowText, FromQColor(palette.color(QPalette::WindowText)));
  QApplication::setWindowIcon(MainIcon());
}

bool TApplication::CreateFormFrom(std::unique_ptr<TForm> form,
                                  const streaming::FormClass& formClass) {
  const auto definition = streaming::FindFormResource(formClass.name);
  if (definition.empty()) {
    Fail("the program holds no stored definition for " + formClass.name);
    return false;
  }
  try {
    streaming::ReadForm(definition, ControlsRegistry(), *form, formClass);
  } catch (const std::exception& e) {
    Fail("the stored definition of " + formClass.name + ": " + e.what());
    return false;
  }
  form->Loaded();
  forms_.push_back(std::move(form));
  return true;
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
