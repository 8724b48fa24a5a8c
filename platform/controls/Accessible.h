#pragma once

#include <cstddef>

class QWidget;
class TComponent;

namespace controls {

// How screen readers see the program's own widgets, which the toolkit would show as plain
// "fillers". Each is shown so until it is destroyed.

// `view` as an image named after `control` (Image1, ...), as the toolkit shows its own buttons and
// labels. The name is read when asked for, so it may be given later. The view must not outlive
// the control (a control's widget never does).
void ExposeAsImage(QWidget& view, const TComponent& control);

// The top-level `window` as a frame named by its title, as desktops show a main window.
void ExposeAsFrame(QWidget& window);

// How many widgets screen readers see so now.
std::size_t ExposedCount();

}  // namespace controls
