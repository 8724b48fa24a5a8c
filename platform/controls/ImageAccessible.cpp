#include "ImageAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <unordered_map>

#include "platform/streaming/TComponent.h"

namespace {

class ImageAccessible : public QAccessibleWidget {
 public:
  ImageAccessible(QWidget* view, const TComponent& control)
      : QAccessibleWidget(view, QAccessible::Graphic), control_(control) {}

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? QString::fromStdString(control_.Name())
                                  : QAccessibleWidget::text(t);
  }

 private:
  const TComponent& control_;
};

std::unordered_map<const QObject*, const TComponent*>& Views() {
  static std::unordered_map<const QObject*, const TComponent*> views;
  return views;
}

QAccessibleInterface* ForView(const QString&, QObject* object) {
  const auto found = Views().find(object);
  if (found == Views().end()) return nullptr;
  return new ImageAccessible(static_cast<QWidget*>(object), *found->second);
}

}  // namespace

void ExposeAsImage(QWidget& view, const TComponent& control) {
  static const bool installed = (QAccessible::installFactory(ForView), true);
  (void)installed;
  Views()[&view] = &control;
  QObject::connect(&view, &QObject::destroyed, [key = &view] { Views().erase(key); });
}
