#include "WindowTestSupport.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace windowtest {

void Settle() {
  for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
  QTest::qWait(10);
}

QImage OnScreen(QWidget& widget) {
  Settle();
  QWidget* window = widget.window();
  const QPoint at = widget.mapTo(window, QPoint(0, 0));
  const QPixmap shot = window->screen()->grabWindow(window->winId(), at.x(), at.y(), widget.width(),
                                                    widget.height());
  return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

std::vector<TColor> Colours(const QImage& image) {
  std::vector<TColor> colours;
  colours.reserve(static_cast<std::size_t>(image.width()) *
                  static_cast<std::size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      colours.push_back(RGB(qRed(p), qGreen(p), qBlue(p)));
    }
  }
  return colours;
}

}  // namespace windowtest
