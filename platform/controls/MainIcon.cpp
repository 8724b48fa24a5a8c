#include "MainIcon.h"

#include <QIcon>
#include <QPixmap>

namespace controls {

namespace {

const char* const* registeredIcon = nullptr;

}  // namespace

RegisterMainIcon::RegisterMainIcon(const char* const* xpm) {
  registeredIcon = xpm;
}

QIcon MainIcon() {
  return registeredIcon == nullptr ? QIcon() : QIcon(QPixmap(registeredIcon));
}

}  // namespace controls
