#pragma once

#include <memory>

class QApplication;

// Makes the application object, and takes in the toolkit's messages from then on. When the
// toolkit finds no usable display (or no platform plugin, or no screen to show a window on) it
// would abort the process; instead, from here until FinishToolkitStart, this says what was tried
// and what to do in one line on standard error, and ends the process with status 1. The
// toolkit's other messages meanwhile are held back, and so is what system libraries write to
// standard error while the application object is made, until the object is there.
std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv);

// Once the main window shows (or is never to): what was held back is passed on as it came, and
// the toolkit's messages go their usual way from then on. Its word that the display is lost,
// after which it ends the process, is said once however many of its threads find the loss.
void FinishToolkitStart();
