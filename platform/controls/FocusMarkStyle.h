#pragma once

class QWidget;

// Gives `button` the application's style, but for its outline while it has the keyboard focus:
// drawn dark enough to stand at 3:1 (WCAG 2.2's contrast of a focus mark) against the unfocused
// outline. The style is the button's own, and goes with it.
void MarkFocusAtThreeToOne(QWidget& button);
