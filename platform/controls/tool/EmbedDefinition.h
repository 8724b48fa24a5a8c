#pragma once

#include "platform/streaming/FormReader.h"

namespace controls {

// Builds the stored definition of a form of `formClass` into the program, checked first:
//   embed_definition IN.form PICTURE_DIR OUT.cpp
// Each `@name` value in IN.form, as the definition parser finds it, is replaced by the picture
// block PICTURE_DIR/name.block as binary data (#length:bytes), so the embedded definition stands
// alone. The result is checked against the controls' own classes and the form's published table
// through the checks the program's load runs, so the build refuses what the program would: but no
// control is created (each picture is decoded into a picture of the check's own), no setter runs
// and the toolkit, linked with the controls, is never started. A fault fails the build with
// IN.form's line. The definition's bytes go to OUT.bytes beside OUT.cpp, which has the assembler
// read them into the program (.incbin) and registers them under the form's class name; each file
// is rewritten only when its content changes. Returns main's exit status.
int EmbedDefinition(int argc, char** argv, const streaming::FormClass& formClass);

}  // namespace controls
