#include "WindowTestSupport.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "platform/controls/TForm.h"

namespace windowtest {

bool RunLoopUntil(const std::function<bool()>& done, int timeoutMs) {
  QEventLoop loop;
  bool held = false;
  const auto check = QObject::connect(QAbstractEventDispatcher::instance(),
                                      &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                                        // Once the condition has held it is not asked again, even
                                        // if the loop blocks once more before it ends.
                                        if (!held && done()) {
                                          held = true;
                                          loop.quit();
                                        }
                                      });
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  QObject::disconnect(check);
  return held;
}

void Settle() {
  // Quiet: the loop waited this long without anything waking it.
  constexpr int kQuietMs = 30;
  QEventLoop loop;
  QTimer quiet;
  quiet.setSingleShot(true);
  quiet.setInterval(kQuietMs);
  QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
  // Each time the loop goes to sleep the 30 ms start afresh: if it last wakes and sleeps again at
  // 25 ms, it ends at about 55 ms.
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   &loop, [&] { quiet.start(); });
  QTimer::singleShot(3000, &loop, &QEventLoop::quit);
  loop.exec();
}

bool ShowOnScreen(TForm& form) {
  form.Show();
  const bool exposed = QTest::qWaitForWindowExposed(form.Window());
  Settle();
  return exposed;
}

QImage OnScreen(QWidget& widget) {
  Settle();
  QWidget* window = widget.window();
  // grabWindow counts from the window's corner, so the widget's own origin is mapped there first.
  const QPoint at = widget.mapTo(window, QPoint(0, 0));
  const QPixmap shot = window->screen()->grabWindow(window->winId(), at.x(), at.y(), widget.width(),
                                                    widget.height());
  return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

PaintCounter::PaintCounter(QWidget& widget) {
  widget.installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Paint) ++paints_;
  // False passes the event on, so the widget still paints.
  return false;
}

std::string Text(const QRect& rect) {
  return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
         std::to_string(rect.width()) + " x " + std::to_string(rect.height());
}

}  // namespace windowtest
