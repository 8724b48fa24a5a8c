// Starts the program's toolkit as the program does, in whatever style the environment picks for it
// (QT_STYLE_OVERRIDE, as a desktop sets it), and writes how the main window's second button looks
// beside the toolkit's own button of the same size, caption, font and colours: each unfocused,
// focused by the Tab key, then with its window left for the other and activated again, focused by
// Shift+Tab, and by a click after those, as PNG files NAME-STATE.png ("ours" or "toolkits";
// "unfocused", "tabbed", "reactivated", "backtabbed", "clicked") in the directory that is its one
// argument. Prints the name of the style in use.
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/controls/TApplication.h"
#include "ui/Unit1.h"

namespace {

using windowtest::OnScreen;

// How `button` looks: read back from the window's surface; at a scale factor above 1 painted anew,
// since the offscreen platform's screen gives back only part of a scaled window.
QImage Look(QWidget& button) {
  if (button.devicePixelRatioF() == 1) return OnScreen(button);
  windowtest::Settle();
  return button.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Makes `window` the active one; whether it became so.
bool Activate(QWidget& window) {
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

// Writes the looks of `button`: unfocused, then given the focus by the Tab key from `before`,
// given it back by its window's activation after `elsewhere` was active, by Shift+Tab from
// `after`, and by a click; whether every file was written and each move gave the button the focus.
bool WriteLooks(QWidget& before, QWidget& button, QWidget& after, QWidget& elsewhere,
                const std::string& stem) {
  // Only the active window's widgets have the focus.
  if (!Activate(*button.window())) return false;
  bool done = true;
  const std::vector<std::tuple<const char*, QWidget*, std::function<void()>>> steps = {
      {"unfocused", &before, nullptr},
      {"tabbed", &before, [&] { QTest::keyClick(&before, Qt::Key_Tab); }},
      // The focus stays where the Tab key put it while the user is in another window.
      {"reactivated", nullptr,
       [&] { done = Activate(*elsewhere.window()) && Activate(*button.window()) && done; }},
      {"backtabbed", &after, [&] { QTest::keyClick(&after, Qt::Key_Tab, Qt::ShiftModifier); }},
      {"clicked", &before, [&] { QTest::mouseClick(&button, Qt::LeftButton); }}};
  for (const auto& [state, from, move] : steps) {
    if (from != nullptr) from->setFocus(Qt::OtherFocusReason);
    if (move) {
      move();
      if (!button.hasFocus()) {
        std::fprintf(stderr, "%s: %s, the button has no focus\n", stem.c_str(), state);
        done = false;
      }
    }
    done = Look(button).save(QString::fromStdString(stem + "-" + state + ".png")) && done;
  }
  return done;
}

// The main window's second button and the toolkit's own beside it, written once the main window
// shows; whether all was written.
bool WriteBothLooks(TForm1& form, const std::string& directory) {
  if (!QTest::qWaitForWindowExposed(form.Window())) return false;
  auto& ours = static_cast<QPushButton&>(*form.Button2->Widget());
  form.ScrollArea()->ensureWidgetVisible(&ours, 0, 0);

  QWidget window;
  // The colours the form sets, each set again: a palette copied from a widget carries only the
  // colours set on that widget itself, and the form sets them on its window.
  QPalette palette = ours.palette();
  for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText}) {
    palette.setColor(role, palette.color(role));
  }
  window.setPalette(palette);
  window.setFont(ours.font());
  QPushButton first("Button1", &window);
  QPushButton plain(ours.text(), &window);
  QPushButton last("Button3", &window);
  int y = 0;
  for (QPushButton* button : {&first, &plain, &last}) {
    button->setAutoDefault(true);
    button->setGeometry(QRect(QPoint(0, y), ours.size()));
    y += ours.height();
  }
  window.resize(ours.width(), y);
  window.show();
  return QTest::qWaitForWindowExposed(&window) &&
         WriteLooks(*form.Button1->Widget(), ours, *form.Button3->Widget(), window,
                    directory + "/ours") &&
         WriteLooks(first, plain, last, *form.Window(), directory + "/toolkits");
}

}  // namespace

// The program's own start and end around it: the toolkit started, the window shown and the
// toolkit released by the application object.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string directory = argv[1];
  Application->Initialize();
  Application->CreateForm(Form1);
  bool written = false;
  QTimer::singleShot(0, [&] {
    written = WriteBothLooks(*Form1, directory);
    std::printf("%s\n", qPrintable(QApplication::style()->name()));
    Form1->Window()->close();
  });
  return Application->Run() == 0 && written ? 0 : 1;
}
