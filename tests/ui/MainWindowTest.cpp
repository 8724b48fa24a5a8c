#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QPicture>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "WindowTestSupport.h"
#include "edge/PixelAccess.h"
#include "platform/controls/LoadForm.h"
#include "support/ImageColours.h"
#include "support/MainWindowSettings.h"
#include "support/Oracle.h"
#include "support/Pictures.h"
#include "ui/Unit1.h"

namespace {

using oracle::Pass;
using testsupport::Colours;
using testsupport::Holds;
using testsupport::SamePixels;
using windowtest::OnScreen;
using windowtest::PaintCounter;
using windowtest::Settle;

using mainwindow::kButtons;
using mainwindow::kViews;

std::vector<TColor> Fill(TColor colour) {
  return std::vector<TColor>(mainwindow::kPictureWidth * mainwindow::kPictureHeight, colour);
}
TColor FillOf(const char* view) {
  return mainwindow::View(view).fill;
}
QRect RectOf(const PixelRect& b) {
  return QRect(b.left, b.top, b.width, b.height);
}
TControl& ControlNamed(const TForm& form, std::string_view name) {
  for (std::size_t k = 0; k < form.ComponentCount(); ++k) {
    if (form.Component(k).Name() == name) return dynamic_cast<TControl&>(form.Component(k));
  }
  throw std::invalid_argument("no control named " + std::string(name));
}
TButton& ButtonNamed(const TForm& form, std::string_view name) {
  return dynamic_cast<TButton&>(ControlNamed(form, name));
}
TImage& ViewNamed(const TForm& form, std::string_view name) {
  return dynamic_cast<TImage&>(ControlNamed(form, name));
}
std::vector<TColor> PhotographColours() {
  std::vector<TColor> colours;
  for (std::uint8_t level : testsupport::Photograph().levels)
    colours.push_back(RGB(level, level, level));
  return colours;
}
std::vector<TColor> After(Pass pass, TColor fill) {
  return oracle::Expected(pass, testsupport::Photograph(), fill);
}

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    form = controls::LoadForm<TForm1>();
    ASSERT_TRUE(windowtest::ShowOnScreen(*form));
  }

  // Scrolls `control` into sight, as a person would before looking at it or clicking it.
  void Reveal(TControl& control) {
    // Margins of 0 scroll just far enough to show the control, and Settle lets the scrolling's
    // repaints finish before the caller captures or counts anything.
    form->ScrollArea()->ensureWidgetVisible(control.Widget(), 0, 0);
    Settle();
  }

  // The event goes straight to the button's widget, and Settle then runs the repaints that the
  // handler caused, so callers can look at the screen at once.
  void Click(TButton& button) {
    QTest::mouseClick(button.Widget(), Qt::LeftButton);
    Settle();
  }

  std::unique_ptr<TForm1> form;
};

// The fields are written out here on purpose: this test pins TForm1's fields to the objects the
// definition makes, which no table of names can stand in for.
TEST_F(MainWindow, HasTheSevenControlsInCreationOrderInItsFields) {
  struct Expected {
    TControl* field;
    const char* name;
    // Compared with the component's dynamic type, so an object of a derived class would not pass.
    const std::type_info& type;
  };
  const Expected controls[] = {
      {form->Image1, "Image1", typeid(TImage)},    {form->Image2, "Image2", typeid(TImage)},
      {form->Image3, "Image3", typeid(TImage)},    {form->Image4, "Image4", typeid(TImage)},
      {form->Button1, "Button1", typeid(TButton)}, {form->Button2, "Button2", typeid(TButton)},
      {form->Button3, "Button3", typeid(TButton)}};
  EXPECT_EQ(form->Name(), "Form1");
  // Stops here on a wrong count, because the loop below indexes the form's components by the
  // table's length.
  ASSERT_EQ(form->ComponentCount(), std::size(controls));
  for (std::size_t k = 0; k < std::size(controls); ++k) {
    const TComponent& component = form->Component(k);
    EXPECT_EQ(&component, controls[k].field) << controls[k].name;
    EXPECT_EQ(component.Name(), controls[k].name);
    EXPECT_EQ(typeid(component), controls[k].type) << controls[k].name;
  }
}

TEST_F(MainWindow, ControlsStandWhereTheDefinitionPutsThem) {
  // A widget's geometry is relative to its parent. With Client() as the parent, the boxes hold
  // wherever the scroll area stands.
  const auto expectAt = [&](const char* name, const PixelRect& box) {
    const QWidget& widget = *ControlNamed(*form, name).Widget();
    EXPECT_EQ(widget.geometry(), RectOf(box)) << name;
    EXPECT_EQ(widget.parentWidget(), form->Client()) << name;
  };
  for (const auto& v : kViews) expectAt(v.name, v.box);
  for (const auto& b : kButtons) expectAt(b.name, b.box);
}

TEST_F(MainWindow, FrameClientTitleAndColour) {
  QWidget& window = *form->Window();
  EXPECT_EQ(window.windowTitle(), mainwindow::kCaption);
  EXPECT_EQ(window.frameGeometry(), RectOf(mainwindow::kFrame));
  const QRect client = window.geometry();
  EXPECT_TRUE(window.frameGeometry().contains(client));
  EXPECT_EQ(form->ScrollArea()->geometry(), QRect(QPoint(0, 0), client.size()))
      << "the scroll area fills the client area";

  // Taken from the running application's palette, so the test holds under whatever colours the
  // desktop has.
  const QColor face = QApplication::palette().color(QPalette::Button);
  EXPECT_EQ(window.palette().color(QPalette::Window), face);
  // The gap between the columns of views shows the window's colour.
  const int gapLeft = kViews[0].box.left + kViews[0].box.width;
  // Cuts out the strip from the right edge of the first view to the left edge of the third, as
  // high as the first view. It relies on kViews[2] standing in the next column.
  const QImage gap = OnScreen(*form->Client())
                         .copy(gapLeft, 0, kViews[2].box.left - gapLeft, kViews[0].box.height);
  // ASSERT ends the test at the first wrong pixel instead of reporting one failure for each.
  for (TColor c : Colours(gap)) ASSERT_EQ(c, RGB(face.red(), face.green(), face.blue()));
}

TEST_F(MainWindow, ScrollsOverTheWholeArrangementAndStartsAtTheTopLeft) {
  QScrollArea& scroll = *form->ScrollArea();
  const QSize viewport = scroll.viewport()->size();
  EXPECT_EQ(scroll.width() - viewport.width(), mainwindow::kScrollBarExtent) << "at the right";
  EXPECT_EQ(scroll.height() - viewport.height(), mainwindow::kScrollBarExtent) << "at the bottom";
  const PixelRect extent = mainwindow::ClientExtent();
  EXPECT_EQ(scroll.horizontalScrollBar()->maximum(), extent.width - viewport.width())
      << "to the right edge of the right-most views";
  EXPECT_EQ(scroll.verticalScrollBar()->maximum(), extent.height - viewport.height())
      << "to the bottom of the buttons";
  EXPECT_EQ(scroll.horizontalScrollBar()->value(), 0);
  EXPECT_EQ(scroll.verticalScrollBar()->value(), 0);
  EXPECT_EQ(QApplication::focusWidget(), form->Button1->Widget())
      << "the first button has the focus";
}

TEST_F(MainWindow, ButtonsHaveTheirCaptionsAndTabOrder) {
  for (const auto& b : kButtons) {
    EXPECT_EQ(dynamic_cast<TButton&>(ControlNamed(*form, b.name)).Caption(), b.caption);
  }

  // The buttons in their tab order, and the first again: Tab goes round.
  std::vector<const TButton*> order(std::size(kButtons));
  for (const auto& b : kButtons) order.at(b.tabOrder) = &ButtonNamed(*form, b.name);
  order.push_back(order.front());
  for (std::size_t k = 0; k + 1 < order.size(); ++k) {
    ASSERT_EQ(QApplication::focusWidget(), order[k]->Widget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), order[k + 1]->Widget()) << "after " << order[k]->Name();
  }
}

// The captions as the screen shows them: in the stored family where the machine has it, else in
// the desktop's general font, at the stored height either way; as a plain button of that font,
// in the same place, draws them.
TEST_F(MainWindow, CaptionsShowInTheStoredFontOrElseTheDesktopsGeneralOne) {
  QFont expected = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (QFontDatabase::hasFamily(mainwindow::kFontName)) expected.setFamily(mainwindow::kFontName);
  expected.setPixelSize(mainwindow::kFontPixels);
  for (const auto& b : kButtons) {
    TButton* button = &ButtonNamed(*form, b.name);
    QWidget& shown = *button->Widget();
    // Not the focused one: a plain button does not show the focus.
    if (QApplication::focusWidget() == &shown) continue;
    Reveal(*button);
    QPushButton plain(QString::fromStdString(button->Caption()), form->Client());
    plain.setFont(expected);
    plain.setGeometry(shown.geometry());
    EXPECT_TRUE(
        SamePixels(Colours(OnScreen(shown)), Colours(plain.grab().toImage()), shown.width()))
        << button->Name();
  }
}

TEST_F(MainWindow, ShowsThePhotographAndTheThreeFillsAtStart) {
  for (const auto& v : kViews) {
    auto* image = dynamic_cast<TImage*>(&ControlNamed(*form, v.name));
    // CLR_INVALID as the fill marks the view that starts with the photograph; any other value is
    // the flat colour the view starts with.
    const std::vector<TColor> expected = v.fill == CLR_INVALID ? PhotographColours() : Fill(v.fill);
    EXPECT_TRUE(image->AutoSize());
    EXPECT_TRUE(Holds(image->Picture(), expected)) << image->Name();
    // The picture can be checked anywhere, but the pixels on screen need the view inside the
    // viewport.
    Reveal(*image);
    EXPECT_TRUE(
        SamePixels(Colours(OnScreen(*image->Widget())), expected, mainwindow::kPictureWidth))
        << image->Name();
  }
}

// The three fills are held as their colours until something asks for their pictures: the views
// paint the colour, and the same pixels once the cells exist.
TEST_F(MainWindow, PaintsEachFillFromItsColourBeforeItsCellsExistAndTheSameAfter) {
  for (const char* name : {"Image2", "Image3", "Image4"}) {
    SCOPED_TRACE(name);
    auto& image = dynamic_cast<TImage&>(ControlNamed(*form, name));
    Reveal(image);
    QWidget& view = *image.Widget();
    ASSERT_TRUE(image.HeldColour().has_value()) << "the start made the cells";
    const std::vector<TColor> before = Colours(OnScreen(view));
    EXPECT_TRUE(SamePixels(before, Fill(FillOf(name)), mainwindow::kPictureWidth));
    EXPECT_TRUE(image.HeldColour().has_value()) << "painting made the cells";
    ASSERT_TRUE(image.Picture().HasBitmap());
    ASSERT_FALSE(image.HeldColour().has_value());
    view.update();
    Settle();
    EXPECT_TRUE(SamePixels(Colours(OnScreen(view)), before, mainwindow::kPictureWidth));
  }
}

// A button, the pass its click runs and the name of the image that receives the result.
struct ClickCase {
  const char* button;
  Pass pass;
  const char* target;
};

// What each button must compute, and where it shows, written out here on purpose: the settings'
// table says only which view a handler draws into, not which pass it runs.
constexpr ClickCase kClicks[] = {{"Button1", Pass::Horizontal, "Image2"},
                                 {"Button2", Pass::Vertical, "Image3"},
                                 {"Button3", Pass::Combined, "Image4"}};

void PrintTo(const ClickCase& c, std::ostream* out) {
  *out << c.button;
}

// MainWindow brings the fixture and WithParamInterface only the parameter; TestWithParam would
// bring in ::testing::Test a second time.
class MainWindowClick : public MainWindow, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MainWindowClick, ChangesOnlyItsViewAndTheScreenShowsThePass) {
  const ClickCase& c = GetParam();
  std::vector<TImage*> images;
  for (const auto& v : kViews) images.push_back(&ViewNamed(*form, v.name));
  TButton& button = ButtonNamed(*form, c.button);
  TImage& target = ViewNamed(*form, c.target);
  const TColor fill = FillOf(c.target);

  std::vector<std::vector<TColor>> before;
  for (TImage* image : images) before.push_back(testsupport::Snapshot(image->Picture()));

  // Into sight first: the repaint that scrolling causes must not be what shows the result.
  Reveal(target);
  std::vector<std::unique_ptr<PaintCounter>> paints;
  for (TImage* image : images) paints.push_back(std::make_unique<PaintCounter>(*image->Widget()));
  Click(button);
  const std::vector<TColor> expected = After(c.pass, fill);

  EXPECT_TRUE(SamePixels(Colours(OnScreen(*target.Widget())), expected, mainwindow::kPictureWidth))
      << "on screen";
  for (std::size_t k = 0; k < std::size(images); ++k) {
    EXPECT_EQ(paints[k]->Paints(), images[k] == &target ? 1 : 0)
        << images[k]->Name() << ": one repaint of its own view for the whole pass, none of another";
    const auto& expectedHere = images[k] == &target ? expected : before[k];
    EXPECT_TRUE(Holds(images[k]->Picture(), expectedHere)) << images[k]->Name();
  }
  EXPECT_EQ(edge::ReadPixel(target.Picture(), 0, 0), fill) << "row 0 and column 0 keep the fill";
}

INSTANTIATE_TEST_SUITE_P(EachButton, MainWindowClick, ::testing::ValuesIn(kClicks),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(MainWindow, AnyOrderAndRepeatedClicksGiveTheSamePictures) {
  std::vector<std::size_t> order(std::size(kClicks));
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  do {
    form = controls::LoadForm<TForm1>();
    for (std::size_t k : order) {
      Click(ButtonNamed(*form, kClicks[k].button));
      Click(ButtonNamed(*form, kClicks[k].button));
    }
    for (const ClickCase& c : kClicks) {
      EXPECT_TRUE(Holds(ViewNamed(*form, c.target).Picture(), After(c.pass, FillOf(c.target))))
          << c.target;
    }
    for (const auto& v : kViews) {
      if (v.fill == CLR_INVALID) {
        EXPECT_TRUE(Holds(ViewNamed(*form, v.name).Picture(), PhotographColours())) << v.name;
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

// Whatever code changes a picture, the loop shows it: from a timer, or from the test itself.
TEST_F(MainWindow, AWriteFromOutsideAnyHandlerReachesTheScreen) {
  TImage& view = *form->Image2;
  Reveal(view);
  // Takes a new capture on each call, so it sees the screen as it is then and not as it was at the
  // first look.
  const auto shownAt = [&](int x, int y) {
    const QImage shot = OnScreen(*view.Widget());
    const QRgb p = shot.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
  };
  // The timer fires while Settle runs the event loop, outside any click handler of the form.
  QTimer::singleShot(0, [&] { edge::WritePixel(view.Picture(), 10, 20, RGB(255, 0, 0)); });
  Settle();
  EXPECT_EQ(shownAt(10, 20), RGB(255, 0, 0)) << "written from a timer";
  edge::WritePixel(view.Picture(), 30, 40, RGB(0, 255, 0));
  EXPECT_EQ(shownAt(30, 40), RGB(0, 255, 0)) << "written from the test";
}

// A paint draws only the region asked for, whatever the strips it works in: drawing more of the
// picture would show nowhere on screen, only in the time every paint takes.
TEST_F(MainWindow, APaintDrawsOnlyTheRegionAskedFor) {
  const QRect regions[] = {{100, 50, 40, 70}, {0, 0, 1, 1}, {499, 333, 1, 1}, {450, 300, 50, 34}};
  for (const QRect& region : regions) {
    QPicture drawn;
    form->Image1->Widget()->render(&drawn, region.topLeft(), QRegion(region));
    EXPECT_EQ(windowtest::Text(drawn.boundingRect()), windowtest::Text(region));
  }
}

// A key press together with the modifiers that come with it; the Enter key of the keypad carries
// KeypadModifier.
struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

class MainWindowKey : public MainWindow, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MainWindowKey, ClicksTheFocusedButtonAndOnlyThatOne) {
  const KeyCase& c = GetParam();
  // A button in the middle of the tab order, so that neither neighbour is the one clicked.
  const ClickCase& pressed = kClicks[1];
  QWidget* button = ButtonNamed(*form, pressed.button).Widget();
  button->setFocus();
  QTest::keyClick(button, c.key, c.modifiers);
  Settle();
  for (const ClickCase& other : kClicks) {
    const TImage& view = ViewNamed(*form, other.target);
    const std::vector<TColor> expected =
        &other == &pressed ? After(other.pass, FillOf(other.target)) : Fill(FillOf(other.target));
    EXPECT_TRUE(Holds(view.Picture(), expected)) << other.target;
  }
  // The toolkit marks the focused button default while it has the focus; no other one is.
  for (const ClickCase& other : kClicks) {
    if (&other == &pressed) continue;
    QWidget* widget = ButtonNamed(*form, other.button).Widget();
    EXPECT_FALSE(static_cast<QPushButton*>(widget)->isDefault()) << other.button;
  }
  ButtonNamed(*form, kClicks[2].button).Widget()->setFocus();
  EXPECT_FALSE(static_cast<QPushButton*>(button)->isDefault()) << "once the focus moved on";
}

INSTANTIATE_TEST_SUITE_P(SpaceReturnAndEnter, MainWindowKey,
                         ::testing::Values(KeyCase{"Space", Qt::Key_Space, Qt::NoModifier},
                                           KeyCase{"Return", Qt::Key_Return, Qt::NoModifier},
                                           KeyCase{"KeypadEnter", Qt::Key_Enter,
                                                   Qt::KeypadModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
