#pragma once

#include <memory>

class QApplication;

// Makes the application object. When the toolkit finds no usable display (or no platform plugin,
// or no screen to show a window on) it would abort the process; instead, from here until
// FinishToolkitStart, this says what was tried and what to do in one line on standard error, and
// ends the process with status 1. The toolkit's other messages meanwhile are held back.
std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv);

// Once the main window shows (or is never to): the toolkit's messages, those held back too, go
// their usual way again.
void FinishToolkitStart();
