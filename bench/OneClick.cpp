// Two clicks on the combined pass's button, each to its view repainted, for counting their
// instructions under callgrind: the first after the start, and a later one.
//   valgrind --tool=callgrind --toggle-collect='*LaterClick*' build/bench/one_click
//   valgrind --tool=callgrind --toggle-collect='*FirstClick*' build/bench/one_click
// With `bare`, the same clicks on the bare toolkit window of the same content, in the same
// harness, its picture made before them: what the toolkit alone spends on a click (its repaints of
// the pressed button, its blits of the view, and on the first the move of the focus), which a
// click's own work leaves out.
#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <cstdio>
#include <cstring>

#include "BareWindow.h"
#include "PaintWait.h"
#include "platform/controls/LoadForm.h"
#include "ui/Unit1.h"

namespace {

bool ClickToRepaint(QWidget& button, PaintWatch& watch, PaintWait& wait) {
  watch.painted = false;
  QTest::mouseClick(&button, Qt::LeftButton);
  return wait.Run(watch);
}

// Each click is a function of its own, which callgrind counts by name: never inlined, and with
// GCC never folded into its twin either (clang folds no functions and knows no noipa).
#ifdef __clang__
#define EDGEMAPS_COUNTED_ALONE [[gnu::noinline]]
#else
#define EDGEMAPS_COUNTED_ALONE [[gnu::noipa]]
#endif

EDGEMAPS_COUNTED_ALONE bool FirstClick(QWidget& button, PaintWatch& watch, PaintWait& wait) {
  return ClickToRepaint(button, watch, wait);
}

EDGEMAPS_COUNTED_ALONE bool LaterClick(QWidget& button, PaintWatch& watch, PaintWait& wait) {
  return ClickToRepaint(button, watch, wait);
}

// Shown, scrolled as a user would, and settled: then the two clicks.
bool ClickTwice(QScrollArea& scroll, QWidget& button, QWidget& view) {
  ShowForClick(scroll, button, view);
  PaintWatch watch;
  view.installEventFilter(&watch);
  PaintWait wait(watch);
  wait.Settle(watch, *view.window());
  const bool painted = FirstClick(button, watch, wait) && LaterClick(button, watch, wait);
  view.removeEventFilter(&watch);
  return painted;
}

bool ClickEdgemaps() {
  auto form = controls::LoadForm<TForm1>();
  form->Show();
  return ClickTwice(*form->ScrollArea(), *form->Button3->Widget(), *form->Image4->Widget());
}

bool ClickBareWindow() {
  BareWindow window;
  window.Window().show();
  window.MakeResult();
  return ClickTwice(window.Scroll(), window.Button(2), window.View(3));
}

}  // namespace

int main(int argc, char** argv) {
  const bool bare = argc == 2 && std::strcmp(argv[1], "bare") == 0;
  if (argc > 2 || (argc == 2 && !bare)) {
    std::fprintf(stderr, "usage: one_click [bare]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int toolkitArgc = 1;
  QApplication app(toolkitArgc, argv);
  if (!(bare ? ClickBareWindow() : ClickEdgemaps())) {
    std::fprintf(stderr, "one_click: the view was not repainted within a second of a click\n");
    return 1;
  }
  return 0;
}
