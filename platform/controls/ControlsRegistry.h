#pragma once

#include "platform/streaming/ClassRegistry.h"

namespace controls {

// The classes a stored definition may name: TForm (for a form's own properties), TControl, TImage
// and TButton, each with the properties it declares beside itself and its C++ base.
const streaming::ClassRegistry& ControlsRegistry();

}  // namespace controls
