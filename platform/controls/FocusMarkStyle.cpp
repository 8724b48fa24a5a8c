#include "FocusMarkStyle.h"

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace controls {
namespace {

// WCAG 2.2's relative luminance of an sRGB colour: each channel linearised first.
double Luminance(const QColor& colour) {
  const auto linear = [](double s) {
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Blend(const QColor& from, const QColor& to, double t) {
  const auto mix = [t](double a, double b) { return a + (b - a) * t; };
  return QColor::fromRgbF(static_cast<float>(mix(from.redF(), to.redF())),
                          static_cast<float>(mix(from.greenF(), to.greenF())),
                          static_cast<float>(mix(from.blueF(), to.blueF())));
}

// The mark: the rectangle's outermost ring, its corner pixels left to the style's rounding.
void DrawMark(QPainter& painter, const QRect& r, const QColor& colour) {
  painter.fillRect(QRect(r.left() + 1, r.top(), r.width() - 2, 1), colour);
  painter.fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 2, 1), colour);
  painter.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), colour);
  painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), colour);
}

// An image the size of `rect` in the device pixels of `ratio`, all `fill`.
QImage Canvas(const QRect& rect, qreal ratio, const QColor& fill) {
  QImage image((QSizeF(rect.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(fill);
  return image;
}

class KeyboardFocusMark : public QProxyStyle {
 public:
  // The base style is a new instance of the application's own, for a proxy owns its base.
  explicit KeyboardFocusMark(QWidget& button)
      : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
    setParent(&button);
    button.installEventFilter(this);
  }

  // The toolkit's own keyboard flag stays on the window once a Tab moved the focus, so a later
  // click would show the mark too: each button keeps how it last got the focus. Losing and getting
  // it back with the window's activation, or a popup's, keeps that.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        byKeyboard_ = true;
      } else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        byKeyboard_ = false;
      }
    }
    return QProxyStyle::eventFilter(watched, event);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || !button || !byKeyboard_ || !(option->state & State_HasFocus))
      return;
    const QColor colour =
        MarkColour(option->palette.color(QPalette::Highlight),
                   UnfocusedUnderMark(*button, painter->device()->devicePixelRatioF()));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    DrawMark(*painter, option->rect, colour);
    painter->restore();
  }

 private:
  // What the style draws unfocused, over the window's colour, in each device pixel the mark
  // covers. No widget is named: this is a state the widget is not in, and a style may keep state
  // of its own for each widget it draws (hover, animations) that this drawing must not touch.
  std::vector<QColor> UnfocusedUnderMark(const QStyleOptionButton& option, qreal ratio) const {
    QImage look = Canvas(option.rect, ratio, option.palette.color(QPalette::Window));
    QImage mark = Canvas(option.rect, ratio, Qt::transparent);
    {
      QStyleOptionButton unfocused = option;
      unfocused.state &= ~State_HasFocus;
      // An auto-default button is the default one only while it has the focus.
      if (unfocused.features & QStyleOptionButton::AutoDefaultButton)
        unfocused.features &= ~QStyleOptionButton::DefaultButton;
      QPainter painter(&look);
      painter.translate(-option.rect.topLeft());
      QProxyStyle::drawControl(CE_PushButton, &unfocused, &painter, nullptr);
      QPainter marker(&mark);
      marker.translate(-option.rect.topLeft());
      DrawMark(marker, option.rect, Qt::black);
    }
    std::vector<QColor> under;
    for (int y = 0; y < mark.height(); ++y) {
      for (int x = 0; x < mark.width(); ++x) {
        if (qAlpha(mark.pixel(x, y)) != 0) under.emplace_back(look.pixel(x, y));
      }
    }
    return under;
  }

  bool byKeyboard_ = false;
};

}  // namespace

void MarkKeyboardFocus(QWidget& button) {
  button.setStyle(new KeyboardFocusMark(button));
}

QColor MarkColour(const QColor& preferred, const std::vector<QColor>& under) {
  const auto least = [&under](const QColor& mark) {
    double contrast = 21;
    for (const QColor& colour : under) contrast = std::min(contrast, Contrast(mark, colour));
    return contrast;
  };
  // Nearest first: each step a further eighth of the way to black, then as far to white.
  constexpr int kSteps = 8;
  QColor best = preferred;
  double bestContrast = least(preferred);
  for (int step = 1; step <= kSteps && bestContrast < 3.0; ++step) {
    for (const QColor& end : {QColor(Qt::black), QColor(Qt::white)}) {
      const QColor candidate = Blend(preferred, end, static_cast<double>(step) / kSteps);
      const double contrast = least(candidate);
      if (contrast > bestContrast) std::tie(best, bestContrast) = std::tuple(candidate, contrast);
      if (bestContrast >= 3.0) break;
    }
  }
  return best;
}

}  // namespace controls
