#pragma once

class QIcon;

namespace controls {

// The program's main icon, shown for its windows. The program registers its picture, in XPM
// form, from a source of its own.
struct RegisterMainIcon {
  explicit RegisterMainIcon(const char* const* xpm);
};

// Empty when the program registered none.
QIcon MainIcon();

}  // namespace controls
