/*
 * Runs a callback when a toolkit object signals its destruction.
 */
#include "GuardedWidget.h"

#include <QObject>

namespace controls {

void WhenDestroyed(QObject& object, std::function<void()> gone) {
  QObject::connect(&object, &QObject::destroyed, std::move(gone));
}

}  // namespace controls
