#include "TApplication.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <system_error>

#include "StartNeeds.h"
#include "ToolkitLifecycle.h"
#include "platform/base/NeverDestroyed.h"

namespace {

// The desktop entry's id: a Wayland compositor finds the entry, and its icon, by the window's
// app id. On X11 the window's class stays the program's name, the entry's StartupWMClass.
const char kDesktopEntryId[] = "io.github.edgemaps.Edgemaps";

void SayWhy(const std::string& why) {
  std::fprintf(stderr, "edgemaps: %s\n", why.c_str());
}

NeverDestroyed<TApplication> theApplication;

}  // namespace

// Run releases what the application holds, in an order that is safe, before main returns.
TApplication* Application = &*theApplication;

TApplication::TApplication() = default;
TApplication::~TApplication() = default;

void TApplication::RequireStarted(const char* call) const {
  if (toolkit_ != nullptr) return;
  SayWhy(std::string("Application->") + call +
         (ended_ ? " after Application->Run: the toolkit ended with it"
                 : " before Application->Initialize: the toolkit has not started"));
  // Nothing has started that could be saved.
  std::exit(1);
}

void TApplication::Fail(const std::string& why) {
  SayWhy(why);
  failed_ = true;
}

void TApplication::FailToCreate(const char* className, const std::exception& e) {
  std::string why = e.what();
  // The stored pictures take memory, and a limit on it should be named.
  const std::string outOfMemory = std::bad_alloc().what();
  if (why.size() >= outOfMemory.size() &&
      why.compare(why.size() - outOfMemory.size(), outOfMemory.size(), outOfMemory) == 0) {
    const std::string limit = controls::AddressSpaceLimit();
    why.replace(why.size() - outOfMemory.size(), outOfMemory.size(),
                "out of memory" + limit + (limit.empty() ? "" : "; raise the limit"));
  }
  Fail(std::string("cannot create ") + className + ": " + why);
}

void TApplication::Initialize() {
  if (toolkit_ != nullptr) return;
  if (ended_) RequireStarted("Initialize");
  controls::PrepareTheStart();
  QGuiApplication::setDesktopFileName(kDesktopEntryId);
  try {
    toolkit_ = std::make_unique<controls::ToolkitLifecycle>();
  } catch (const std::system_error&) {
    // Its first thread, before the toolkit's.
    SayWhy(controls::NoThread());
    std::exit(1);
  }
}

void TApplication::Keep(std::unique_ptr<TForm> form) {
  toolkit_->Keep(std::move(form));
}

TForm* TApplication::MainForm() const {
  return toolkit_ == nullptr ? nullptr : toolkit_->MainForm();
}

int TApplication::Run() {
  RequireStarted("Run");
  const bool noWindow = !failed_ && MainForm() == nullptr;
  const int status = failed_ || noWindow ? 1 : toolkit_->Run();
  // What the toolkit said meanwhile passes on here, before the line that ends the start.
  toolkit_.reset();
  ended_ = true;
  if (noWindow)
    SayWhy("Application->Run with no window to show: Application->CreateForm made none");
  return status;
}
