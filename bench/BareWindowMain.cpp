// The baseline program for the start-up benchmark.
#include <QApplication>

#include "BareWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow window;
  window.Window().show();
  return QApplication::exec();
}
