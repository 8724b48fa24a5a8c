#pragma once

#include "platform/streaming/FormReader.h"

// Builds the stored definition of a form of `formClass` into the program, checked first:
//   embed_definition IN.form PICTURE_DIR OUT.cpp
// Each `@name` value in IN.form, as the definition parser finds it, is replaced by the picture
// block PICTURE_DIR/name.block as binary data (#length:bytes), so the embedded definition stands
// alone. The result is checked against the controls' own property tables and the form's published
// table, as the program would read it: only the properties' checks run, so nothing is created, no
// setter runs and the toolkit, linked with the controls, is never started. A fault fails the build
// with IN.form's line. OUT.cpp holds the definition's bytes and registers them under the form's
// class name; it is rewritten only when its content changes. Returns main's exit status.
int EmbedDefinition(int argc, char** argv, const streaming::FormClass& formClass);
