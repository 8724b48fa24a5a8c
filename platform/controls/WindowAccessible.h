#pragma once

class QWidget;

// Shows the top-level `window` to screen readers as a frame named by its title, as desktops show
// an application's main window, until the window is destroyed.
void ExposeAsFrame(QWidget& window);
