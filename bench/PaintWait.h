#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

// Scrolls as a user would before a click: the button in sight, and as much of the view as then
// fits. A click on a button out of sight costs the toolkit a repaint of the whole window.
inline void ShowForClick(QScrollArea& scroll, QWidget& button, QWidget& view) {
  scroll.ensureWidgetVisible(&view, 0, 0);
  scroll.ensureWidgetVisible(&button, 0, 0);
}

// Notes a paint of the widget it watches.
class PaintWatch : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

// Runs a real event loop, as the program's, until it is about to wait with the view painted (the
// paint's flush to the screen is done by then); false when a second passes first. One loop and
// one timer serve every click, so that the measurement costs as little as it can.
class PaintWait {
 public:
  explicit PaintWait(const PaintWatch& watch) {
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop_, [this, &watch] {
                       if (watch.painted) loop_.quit();
                     });
    timeout_.setSingleShot(true);
    timeout_.setInterval(1000);
    QObject::connect(&timeout_, &QTimer::timeout, &loop_, &QEventLoop::quit);
  }

  // Runs what the window's show left to do, and what its first frame left for just after it (the
  // font look-up and the repaint it brings), so that a click pays for its own work alone: once
  // `window` is on screen, turns of the loop, each to the moment it is about to wait, until one
  // paints nothing anywhere.
  void Settle(PaintWatch& watch, QWidget& window) {
    if (!QTest::qWaitForWindowExposed(&window)) return;
    PaintWatch anywhere;
    QCoreApplication::instance()->installEventFilter(&anywhere);
    for (int turn = 0; turn < kMostSettleTurns; ++turn) {
      anywhere.painted = false;
      watch.painted = true;
      Run(watch);
      QCoreApplication::processEvents();
      if (!anywhere.painted) break;
    }
    QCoreApplication::instance()->removeEventFilter(&anywhere);
  }

  bool Run(const PaintWatch& watch) {
    timeout_.start();
    loop_.exec();
    timeout_.stop();
    return watch.painted;
  }

 private:
  // A start that keeps painting is not waited for longer than this.
  static constexpr int kMostSettleTurns = 20;
  QEventLoop loop_;
  QTimer timeout_;
};
