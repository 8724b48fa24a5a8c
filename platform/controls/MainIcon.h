#pragma once

class QIcon;
class QPixmap;

namespace controls {

// The program's main icon, shown for its windows. The program registers its picture, in XPM
// form, from a source of its own.
struct RegisterMainIcon {
  explicit RegisterMainIcon(const char* const* xpm);
};

// Empty when the program registered none.
QIcon MainIcon();

// The picture of an XPM, as the toolkit reads it. The plain form the program's icon takes (one
// character a pixel, every colour `c #RRGGBB`) is read here, at a small part of the toolkit's
// cost; any other goes to the toolkit's reader.
QPixmap PixmapOfXpm(const char* const* xpm);

}  // namespace controls
