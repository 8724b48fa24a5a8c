#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"

class TForm;

namespace windowtest {

// Runs a real event loop, one that waits (only such a loop has the forms ask for their repaints),
// until `done` holds when it is about to wait, or until `timeoutMs` have passed. Whether it held.
bool RunLoopUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Runs a real event loop until it has waited a while with nothing to do: every repaint asked for
// is painted. Gives up after a few seconds of a loop that never goes quiet.
void Settle();

// Shows `form` and waits until its window is on screen and every first paint is done.
// Whether the window was exposed.
bool ShowOnScreen(TForm& form);

// What the screen shows of `widget`, read back from the window's surface once the loop settled.
// Not QWidget::grab, which paints anew and would hide a repaint that was never asked for.
QImage OnScreen(QWidget& widget);

// A rectangle as "x,y width x height", for comparisons whose failures should say where.
std::string Text(const QRect& rect);

// Counts the paints of one widget while it lives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget);
  int Paints() const { return paints_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int paints_ = 0;
};

}  // namespace windowtest
