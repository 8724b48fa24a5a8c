#include "WindowAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <unordered_set>

namespace {

// The exposed windows, while they live.
std::unordered_set<const QObject*>& Windows() {
  static std::unordered_set<const QObject*> windows;
  return windows;
}

// A plain widget would be a "filler"; a window's name is its title (the toolkit's own reading).
QAccessibleInterface* ForWindow(const QString&, QObject* object) {
  if (Windows().count(object) == 0) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

void ExposeAsFrame(QWidget& window) {
  static const bool installed = (QAccessible::installFactory(ForWindow), true);
  (void)installed;
  Windows().insert(&window);
  QObject::connect(&window, &QObject::destroyed, [key = &window] { Windows().erase(key); });
}
