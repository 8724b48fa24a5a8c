// One click on the combined pass's button, to its view repainted, for counting its instructions
// under callgrind (after a first click, which pays what only a first one does):
//   valgrind --tool=callgrind --toggle-collect='*CountedClick*' build/bench/one_click
#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <cstdio>

#include "PaintWait.h"
#include "platform/controls/LoadForm.h"
#include "ui/Unit1.h"

namespace {

bool ClickToRepaint(QWidget& button, PaintWatch& watch, PaintWait& wait) {
  watch.painted = false;
  QTest::mouseClick(&button, Qt::LeftButton);
  return wait.Run(watch);
}

[[gnu::noinline]] bool CountedClick(QWidget& button, PaintWatch& watch, PaintWait& wait) {
  return ClickToRepaint(button, watch, wait);
}

bool ClickTwice() {
  auto form = controls::LoadForm<TForm1>();
  form->Show();
  QWidget& view = *form->Image4->Widget();
  QWidget& button = *form->Button3->Widget();
  ShowForClick(*form->ScrollArea(), button, view);
  PaintWatch watch;
  view.installEventFilter(&watch);
  PaintWait wait(watch);
  wait.Settle(watch);
  const bool painted = ClickToRepaint(button, watch, wait) && CountedClick(button, watch, wait);
  view.removeEventFilter(&watch);
  return painted;
}

}  // namespace

int main(int, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int toolkitArgc = 1;
  QApplication app(toolkitArgc, argv);
  if (!ClickTwice()) {
    std::fprintf(stderr, "one_click: the view was not repainted within a second of a click\n");
    return 1;
  }
  return 0;
}
