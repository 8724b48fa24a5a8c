// The build's check and embedding of tests/support/TestWindow.form, read as a TTestWindow.
#include "TestWindow.h"
#include "platform/controls/LoadForm.h"
#include "platform/controls/tool/EmbedDefinition.h"

int main(int argc, char** argv) {
  return controls::EmbedDefinition(argc, argv, controls::FormClassOf<TTestWindow>());
}
