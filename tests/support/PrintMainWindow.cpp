// Prints what a script needs of the main window's table, one item a line:
//   extent WIDTH HEIGHT       the client area's size
//   button NAME X Y           a button's centre in the client area
#include <cstdio>

#include "MainWindowSettings.h"

int main() {
  const PixelRect extent = mainwindow::ClientExtent();
  std::printf("extent %d %d\n", extent.width, extent.height);
  for (const mainwindow::ButtonSetting& b : mainwindow::kButtons) {
    std::printf("button %s %d %d\n", b.name, b.box.left + b.box.width / 2,
                b.box.top + b.box.height / 2);
  }
  return 0;
}
