/*
 * Takes the application object through its start, the making of forms, the event loop and the end,
 * and checks the status Run returns and the text written to standard error. The tests share one
 * global Application within the process, so those that depend on a start call Initialize
 * themselves, and changes to global state are undone before a test ends. Two small form classes,
 * one with a faulty definition and one with none, drive the failing starts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "edge/PixelAccess.h"
#include "platform/controls/LoadForm.h"
#include "platform/controls/TApplication.h"
#include "platform/streaming/FormResources.h"
#include "platform/streaming/Properties.h"
#include "ui/Unit1.h"

namespace {

TEST(Application, ClosingTheMainWindowEndsRunWithStatusZero) {
  Application->Initialize();
  Application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
  EXPECT_EQ(Application->MainForm(), Form1);
  bool wasShown = false;
  QImage icon;
  // Queued before Run, the lambda fires once the event loop turns. It must look at the window and
  // copy the icon there, because the window is gone when Run returns; closing it is what lets Run
  // return.
  QTimer::singleShot(0, [&] {
    wasShown = Form1->Window()->isVisible();
    icon = Form1->Window()->windowIcon().pixmap(32, 32).toImage();
    Form1->Window()->close();
  });
  EXPECT_EQ(Application->Run(), 0);
  EXPECT_TRUE(wasShown);
  // The main icon: 32 x 32 in 16 colours.
  ASSERT_EQ(icon.size(), QSize(32, 32));
  // Counts distinct colours: above 16 the icon would not be the 16-colour one, and below 8 it
  // would be close to a plain square.
  std::set<QRgb> colours;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) colours.insert(icon.pixel(x, y));
  }
  EXPECT_LE(colours.size(), 16u);
  EXPECT_GE(colours.size(), 8u) << "a design, not a blank";
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "Run releases the window";
  // The window is released, so the global must not carry its pointer into later tests.
  Form1 = nullptr;
}

// The system colour roles are the desktop's once the application started, whether a pixel or a
// window is given them.
TEST(Application, TheSystemColoursAreTheDesktopsOnceItStarted) {
  Application->Initialize();
  const QPalette palette = QApplication::palette();
  // Brings a QColor into the form ColorToRGB returns, so that the two compare as plain values.
  const auto rgb = [](const QColor& c) { return RGB(c.red(), c.green(), c.blue()); };
  EXPECT_EQ(ColorToRGB(clBtnFace), rgb(palette.color(QPalette::Button)));
  EXPECT_EQ(ColorToRGB(clWindowText), rgb(palette.color(QPalette::WindowText)));
}

// The desktop's colours are read when the application starts, not by each form it makes: a
// palette changed afterwards reaches no form's colour roles.
TEST(Application, AFormLeavesTheColoursReadAtTheStart) {
  Application->Initialize();
  const TColor face = ColorToRGB(clBtnFace);
  const TColor text = ColorToRGB(clWindowText);
  // Puts the palette back when the test's scope ends, however it is left, since the palette
  // belongs to the whole process. Declared before the form, it is destroyed after it.
  struct PaletteBack {
    QPalette saved = QApplication::palette();
    ~PaletteBack() { QApplication::setPalette(saved); }
  } back;
  QPalette changed = back.saved;
  changed.setColor(QPalette::Button, QColor(1, 2, 3));
  changed.setColor(QPalette::WindowText, QColor(4, 5, 6));
  QApplication::setPalette(changed);
  // Loading a form is the step under test: if it read the palette again, the roles would turn into
  // the colours 1,2,3 and 4,5,6 set above.
  auto form = LoadForm<TForm1>();
  EXPECT_EQ(ColorToRGB(clBtnFace), face);
  EXPECT_EQ(ColorToRGB(clWindowText), text);
}

// A form whose stored definition is broken.
class TBrokenForm : public TForm {
 public:
  static constexpr const char* kClassName = "TBrokenForm";
  TButton* Button1 = nullptr;
  static const streaming::PublishedTable& Published() {
    // Button1 is published so that reading gets past the button itself and fails at its property.
    static const streaming::PublishedTable table{
        {streaming::Field("Button1", &TBrokenForm::Button1)}, {}};
    return table;
  }
};

// The unknown property stands on the third line of this text, which the expected message names;
// adding or removing a line here changes that number.
const char kBroken[] = "TBrokenForm Form9 {\n  TButton Button1 {\n    Wibble = 1\n  }\n}\n";
// Registered during static initialisation, before any test runs. The size leaves out the string's
// terminating null, which is not part of the definition.
const streaming::RegisterFormResource kBrokenResource(
    "TBrokenForm", std::span(reinterpret_cast<const std::uint8_t*>(kBroken), sizeof kBroken - 1));

TEST(Application, ABrokenDefinitionStopsTheStartWithItsMessageAndStatusOne) {
  Application->Initialize();
  TBrokenForm* broken = nullptr;
  ::testing::internal::CaptureStderr();
  // A failing CreateForm is expected not to throw: it reports on standard error, leaves the
  // pointer null, and the failure comes out as the status of the later Run.
  Application->CreateForm(broken);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(broken, nullptr);
  EXPECT_NE(said.find("edgemaps: cannot create TBrokenForm: line 3: Button1.Wibble: unknown "
                      "property of class TButton"),
            std::string::npos)
      << said;
  EXPECT_EQ(Application->Run(), 1);
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "nothing was shown or kept";
}

// A form class with an empty published table and no definition registered here, so its creation
// fails at the lookup by class name.
class TMissingForm : public TForm {
 public:
  static constexpr const char* kClassName = "TMissingForm";
  static const streaming::PublishedTable& Published() {
    static const streaming::PublishedTable table;
    return table;
  }
};

TEST(Application, AFormWithNoDefinitionStopsTheStart) {
  Application->Initialize();
  TMissingForm* missing = nullptr;
  ::testing::internal::CaptureStderr();
  Application->CreateForm(missing);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("no stored definition for TMissingForm"), std::string::npos) << said;
  EXPECT_EQ(Application->Run(), 1);
}

// Whatever a handler throws, logic errors and run-time errors alike.
TEST(Application, AHandlerThatThrowsIsReportedAndTheWindowStays) {
  // One exception from each branch of the standard hierarchy, with the same text, so one expected
  // report serves both.
  const std::function<void()> throwers[] = {[] { throw std::invalid_argument("no such picture"); },
                                            [] { throw std::runtime_error("no such picture"); }};
  for (const auto& thrower : throwers) {
    auto form = LoadForm<TForm1>();
    // Takes the place of Button1's own handler on this form. The form is made anew for each
    // thrower and goes before the reference to `thrower` ends.
    form->Button1->SetOnClick([&](TObject*) { thrower(); });
    ::testing::internal::CaptureStderr();
    // The click is delivered before mouseClick returns, so the report is already written when the
    // capture is read.
    QTest::mouseClick(form->Button1->Widget(), Qt::LeftButton);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "edgemaps: no such picture\n");
    QTest::mouseClick(form->Button2->Widget(), Qt::LeftButton);
    // A pass leaves row 0 and column 0 at the fill, so (1, 1) is the pixel nearest the corner that
    // can show that Button2's pass ran.
    EXPECT_NE(edge::ReadPixel(form->Image3->Picture(), 1, 1), RGB(128, 64, 0))
        << "the next click still runs its pass";
  }
}

}  // namespace
