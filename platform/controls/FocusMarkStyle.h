#pragma once

class QStyle;

// The application's style, but for the outline of a button that has the keyboard focus: drawn
// dark enough to stand at 3:1 (WCAG 2.2's contrast of a focus mark) against the unfocused outline.
// One for all buttons, gone with the application.
QStyle* FocusMarkStyle();
