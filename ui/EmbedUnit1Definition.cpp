// The build's check and embedding of ui/Unit1.form, read as a TForm1.
#include "Unit1.h"
#include "platform/controls/LoadForm.h"
#include "platform/controls/tool/EmbedDefinition.h"

int main(int argc, char** argv) {
  return controls::EmbedDefinition(argc, argv, controls::FormClassOf<TForm1>());
}
