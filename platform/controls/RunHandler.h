#pragma once

#include "platform/streaming/TComponent.h"

// Runs one of the program's event handlers, if set; an exception it throws is reported on standard
// error and the event loop goes on. Afterwards every view whose picture the handler changed asks
// for one repaint, which the event loop paints when it next runs.
void RunHandler(const TNotifyEvent& handler, TObject* sender);
