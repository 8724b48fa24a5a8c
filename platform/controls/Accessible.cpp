#include "Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <unordered_map>

#include "platform/base/NeverDestroyed.h"
#include "platform/streaming/TComponent.h"

namespace controls {

namespace {

struct Exposed {
  QAccessible::Role role;
  const TComponent* namer;  // null: the toolkit's own name, a window's title
};

// Each exposed widget, while it lives.
std::unordered_map<const QObject*, Exposed>& Table() {
  static NeverDestroyed<std::unordered_map<const QObject*, Exposed>> table;
  return *table;
}

// Holds nothing of ours, however long the toolkit keeps it: the name is looked up by the widget,
// in the table that forgets the widget when it goes.
class ExposedWidget : public QAccessibleWidget {
 public:
  ExposedWidget(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  QString text(QAccessible::Text t) const override {
    const auto found = Table().find(object());
    if (t != QAccessible::Name || found == Table().end() || found->second.namer == nullptr)
      return QAccessibleWidget::text(t);
    return QString::fromStdString(found->second.namer->Name());
  }
};

QAccessibleInterface* ForExposed(const QString&, QObject* object) {
  const auto found = Table().find(object);
  if (found == Table().end()) return nullptr;
  return new ExposedWidget(static_cast<QWidget*>(object), found->second.role);
}

void Expose(QWidget& widget, Exposed exposed) {
  static const bool installed = (QAccessible::installFactory(ForExposed), true);
  (void)installed;
  Table()[&widget] = exposed;
  QObject::connect(&widget, &QObject::destroyed, [key = &widget] { Table().erase(key); });
}

}  // namespace

void ExposeAsImage(QWidget& view, const TComponent& control) {
  Expose(view, {QAccessible::Graphic, &control});
}

void ExposeAsFrame(QWidget& window) {
  Expose(window, {QAccessible::Window, nullptr});
}

std::size_t ExposedCount() {
  return Table().size();
}

}  // namespace controls
