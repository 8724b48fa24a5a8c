#pragma once

#include <cstddef>

class QWidget;
class TComponent;

// Shows `view` to screen readers as an image named after `control` (Image1, ...), as the toolkit
// shows its own buttons and labels, until the view is destroyed. The name is read when asked for,
// so it may be given later. The view must not outlive the control (a control's widget never does).
void ExposeAsImage(QWidget& view, const TComponent& control);

// How many views screen readers can see as images now.
std::size_t ExposedImageCount();
