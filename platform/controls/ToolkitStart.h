#pragma once

#include <memory>

class QApplication;

// Makes the application object. When the toolkit finds no usable display (or no platform plugin)
// it would abort the process; instead this says what was tried and what to do in one line on
// standard error, and ends the process with status 1.
std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv);
