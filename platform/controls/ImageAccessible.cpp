#include "ImageAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <unordered_map>

#include "platform/streaming/TComponent.h"

namespace {

// Each exposed view and its control, while the view lives.
std::unordered_map<const QObject*, const TComponent*>& Views() {
  static std::unordered_map<const QObject*, const TComponent*> views;
  return views;
}

// Holds nothing of ours, however long the toolkit keeps it: the name is looked up by the view, in
// the table that forgets the view when it goes.
class ImageAccessible : public QAccessibleWidget {
 public:
  explicit ImageAccessible(QWidget* view) : QAccessibleWidget(view, QAccessible::Graphic) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    const auto found = Views().find(object());
    return found == Views().end() ? QString() : QString::fromStdString(found->second->Name());
  }
};

QAccessibleInterface* ForView(const QString&, QObject* object) {
  if (Views().count(object) == 0) return nullptr;
  return new ImageAccessible(static_cast<QWidget*>(object));
}

}  // namespace

void ExposeAsImage(QWidget& view, const TComponent& control) {
  static const bool installed = (QAccessible::installFactory(ForView), true);
  (void)installed;
  Views()[&view] = &control;
  QObject::connect(&view, &QObject::destroyed, [key = &view] { Views().erase(key); });
}

std::size_t ExposedImageCount() {
  return Views().size();
}
