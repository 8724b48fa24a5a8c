// Starts the program's toolkit as the program does, in whatever style the environment picks for it
// (QT_STYLE_OVERRIDE, as a desktop sets it), and writes how the main window's second button looks
// beside the toolkit's own button of the same size, caption, font and colours: each unfocused,
// focused by the Tab key, and focused by a click after that, as PNG files NAME-STATE.png ("ours" or
// "toolkits"; "unfocused", "tabbed", "clicked") in the directory that is its one argument. Prints
// the name of the style in use.
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTest>
#include <cstdio>
#include <memory>
#include <string>

#include "WindowTestSupport.h"
#include "platform/controls/LoadForm.h"
#include "platform/controls/TApplication.h"
#include "ui/Unit1.h"

namespace {

using windowtest::OnScreen;

// Writes the looks of `button` as the focus comes to it from `before`; whether every file was
// written and the focus went where it should.
bool WriteLooks(QWidget& before, QWidget& button, const std::string& stem) {
  const auto write = [&](const char* state) {
    return OnScreen(button).save(QString::fromStdString(stem + "-" + state + ".png"));
  };
  // Only the active window's widgets have the focus.
  button.window()->activateWindow();
  if (!QTest::qWaitForWindowActive(button.window())) return false;
  before.setFocus(Qt::OtherFocusReason);
  bool written = write("unfocused");
  QTest::keyClick(&before, Qt::Key_Tab);
  const bool tabbed = button.hasFocus();
  written = write("tabbed") && written;
  before.setFocus(Qt::OtherFocusReason);
  QTest::mouseClick(&button, Qt::LeftButton);
  const bool clicked = button.hasFocus();
  written = write("clicked") && written;
  if (!tabbed || !clicked) std::fprintf(stderr, "%s: the focus did not move\n", stem.c_str());
  return written && tabbed && clicked;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string directory = argv[1];
  Application->Initialize();
  bool written = false;
  {
    const auto form = LoadForm<TForm1>();
    if (!windowtest::ShowOnScreen(*form)) return 1;
    auto& ours = static_cast<QPushButton&>(*form->Button2->Widget());
    form->ScrollArea()->ensureWidgetVisible(&ours, 0, 0);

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
    for (QPushButton* button : {&first, &plain}) {
      button->setAutoDefault(true);
      button->resize(ours.size());
    }
    plain.move(0, ours.height());
    window.resize(ours.width(), 2 * ours.height());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;

    written = WriteLooks(*form->Button1->Widget(), ours, directory + "/ours") &&
              WriteLooks(first, plain, directory + "/toolkits");
  }
  std::printf("%s\n", qPrintable(QApplication::style()->name()));
  return written ? 0 : 1;
}
