#pragma once

#include <exception>
#include <memory>
#include <string>

#include "LoadForm.h"
#include "TForm.h"

namespace controls {
class ToolkitLifecycle;
}

// The program's application object: starts the toolkit, creates forms from their stored
// definitions, and runs the event loop. Initialize comes first and Run last: a call before
// Initialize, or after Run has ended the toolkit, ends the process with the program's one line on
// standard error and status 1.
class TApplication {
 public:
  TApplication();
  ~TApplication();

  // Starts the toolkit and reads the desktop's colours for the system colour roles. Without a
  // usable display it says so in one line on standard error and ends the process with status 1.
  void Initialize();

  // Creates a form of class Form from the definition the program holds for it, and sets
  // `reference` to it. The first form created is the main window. A definition that cannot be
  // loaded is reported on standard error, no form is made, and Run then fails.
  template <typename Form>
  void CreateForm(Form*& reference) {
    RequireStarted("CreateForm");
    if (failed_) return;
    try {
      auto form = controls::LoadForm<Form>();
      reference = form.get();
      Keep(std::move(form));
    } catch (const std::exception& e) {
      FailToCreate(Form::kClassName, e);
    }
  }

  // Shows the main window and runs the event loop until it is closed; then destroys the forms
  // and the toolkit. Returns 0, or 1 when a form could not be created or, with a line that says
  // so, none was.
  int Run();

  TForm* MainForm() const;

 private:
  // Ends the process when `call` comes before Initialize or after Run.
  void RequireStarted(const char* call) const;
  void Keep(std::unique_ptr<TForm> form);
  void Fail(const std::string& why);
  // Fails with the line for `className` that `e` kept from being made.
  void FailToCreate(const char* className, const std::exception& e);

  std::unique_ptr<controls::ToolkitLifecycle> toolkit_;
  bool failed_ = false;
  bool ended_ = false;
};

// The program's one application object, which lives as long as the process.
extern TApplication* Application;
