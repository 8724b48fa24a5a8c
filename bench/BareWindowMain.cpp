// The baseline program for the start-up benchmark.
#include <QApplication>
#include <cstdio>
#include <stdexcept>

#include "BareWindow.h"

// The window is created after the application object and destroyed before it, as widgets need; an
// exception gives status 1.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  try {
    BareWindow window;
    window.Window().show();
    return QApplication::exec();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bare_window: %s\n", e.what());
    return 1;
  }
}
