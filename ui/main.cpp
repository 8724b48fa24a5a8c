/*
 * Initializes, creates the form, then returns Run's result as exit code.
 */
#include "Unit1.h"
#include "platform/controls/TApplication.h"

int main() {
  Application->Initialize();
  Application->CreateForm(Form1);
  return Application->Run();
}
