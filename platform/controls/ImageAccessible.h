#pragma once

class QWidget;
class TComponent;

// Shows `view` to screen readers as an image named after `control` (Image1, ...), as the toolkit
// shows its own buttons and labels. The name is read when asked for, so it may be given later.
void ExposeAsImage(QWidget& view, const TComponent& control);
