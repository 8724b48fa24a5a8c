#pragma once

#include "platform/streaming/TComponent.h"

// Runs one of the program's event handlers, if set; an exception it throws is reported on standard
// error and the event loop goes on.
void RunHandler(const TNotifyEvent& handler, TObject* sender);
