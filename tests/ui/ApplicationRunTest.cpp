// How the application starts, runs and ends, as the program's main calls it. Each case runs in a
// process of its own: a process starts the toolkit once, and Run releases it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/controls/TApplication.h"
#include "platform/streaming/FormResources.h"
#include "ui/Unit1.h"

namespace {

using ::testing::EndsWith;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;

// Ends the case's process with `status`, or with 3 when an expectation failed there; each failure
// is written to standard error, where the death test shows it.
[[noreturn]] void ExitWith(int status) {
  // Death tests run this in a child process, whose recorded failures never reach the parent's test
  // result. Exit status and standard error are the two ways out, so each failed part is printed
  // here before the process ends.
  const ::testing::TestResult& result =
      *::testing::UnitTest::GetInstance()->current_test_info()->result();
  for (int k = 0; k < result.total_part_count(); ++k) {
    const ::testing::TestPartResult& part = result.GetTestPartResult(k);
    std::fprintf(stderr, "%s:%d: %s\n", part.file_name(), part.line_number(), part.message());
  }
  // 3 differs from the 0 and the 1 that the cases expect, so a failed expectation in the child
  // also fails the parent's ExitedWithCode check, even when Run itself returned the expected
  // status.
  std::exit(::testing::Test::HasFailure() ? 3 : status);
}

// Qt picks its platform plugin while the application object is constructed, so the variable must
// be set before Application->Initialize. A value already in the environment is kept, which lets a
// run use a real display.
void Initialize() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application->Initialize();
}

// Closes whatever window shows once the event loop runs, so that no case waits for ever.
void CloseWhatShows() {
  // A zero timer waits in the queue until Run starts the event loop. It needs a started toolkit,
  // so Initialize comes first. topLevelWidgets returns a list of its own, so closing windows does
  // not disturb the loop.
  QTimer::singleShot(0, [] {
    for (QWidget* window : QApplication::topLevelWidgets()) window->close();
  });
}

// The calls in a wrong order, each alone in a fresh process, and the line each gives.
struct OrderCase {
  const char* name;
  void (*calls)();
  // Matched against the end of standard error, newline included, so a case that calls Run first
  // must list that call's line too.
  const char* line;
};

void PrintTo(const OrderCase& c, std::ostream* out) {
  *out << c.name;
}

// The calls run without ExitWith: where no std::exit follows, the last call must end the process
// itself, or the death test fails because the statement returned.
const OrderCase kOrders[] = {
    {"CreateFormBeforeInitialize", [] { Application->CreateForm(Form1); },
     "edgemaps: Application->CreateForm before Application->Initialize: the toolkit has not "
     "started\n"},
    {"RunBeforeInitialize", [] { Application->Run(); },
     "edgemaps: Application->Run before Application->Initialize: the toolkit has not started\n"},
    {"RunWithNoForm",
     [] {
       Initialize();
       // Run's status becomes the process's through std::exit.
       std::exit(Application->Run());
     },
     "edgemaps: Application->Run with no window to show: Application->CreateForm made none\n"},
    {"RunAfterRun",
     [] {
       Initialize();
       // With no form made, this first Run gives its line and comes back, its status dropped. The
       // second call is the one under test, hence two lines below.
       Application->Run();
       Application->Run();
     },
     "edgemaps: Application->Run with no window to show: Application->CreateForm made none\n"
     "edgemaps: Application->Run after Application->Run: the toolkit ended with it\n"},
    {"CreateFormAfterRun",
     [] {
       Initialize();
       Application->Run();
       Application->CreateForm(Form1);
     },
     "edgemaps: Application->Run with no window to show: Application->CreateForm made none\n"
     "edgemaps: Application->CreateForm after Application->Run: the toolkit ended with it\n"},
    {"InitializeAfterRun",
     [] {
       Initialize();
       Application->Run();
       Application->Initialize();
     },
     "edgemaps: Application->Run with no window to show: Application->CreateForm made none\n"
     "edgemaps: Application->Initialize after Application->Run: the toolkit ended with it\n"},
};

class CallOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CallOrder, AWrongOneEndsWithOneLineAndStatusOne) {
  // What the toolkit said while it started may come first.
  EXPECT_EXIT(GetParam().calls(), ExitedWithCode(1), EndsWith(std::string(GetParam().line)));
}

INSTANTIATE_TEST_SUITE_P(Application, CallOrder, ::testing::ValuesIn(kOrders),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs in the death test's child and returns Run's status. The expectations here are recorded in
// the child, and ExitWith turns them into its exit status.
int CloseTheMainWindow() {
  Initialize();
  Application->CreateForm(Form1);
  EXPECT_NE(Form1, nullptr);
  EXPECT_EQ(Application->MainForm(), Form1);
  bool shown = false;
  bool toolkitUpWhenTheWindowWent = false;
  QImage icon;
  // destroyed is emitted from the window's destructor, so the lambda samples whether the
  // application object still exists at that moment. The captured locals outlive Run, which is when
  // both lambdas fire.
  QObject::connect(Form1->Window(), &QObject::destroyed, [&] {
    toolkitUpWhenTheWindowWent =
        QApplication::instance() != nullptr && !QApplication::closingDown();
  });
  QTimer::singleShot(0, [&] {
    shown = Form1->Window()->isVisible();
    // Taken while the window and the toolkit are up, and turned into a QImage because a QPixmap
    // must not outlive the application, while the checks below come after Run released it.
    icon = Form1->Window()->windowIcon().pixmap(32, 32).toImage();
    Form1->Window()->close();
  });
  const int status = Application->Run();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(toolkitUpWhenTheWindowWent) << "the forms go before the toolkit";
  EXPECT_EQ(QApplication::instance(), nullptr) << "Run releases the toolkit";
  // The main icon: 32 x 32 in 16 colours.
  EXPECT_EQ(icon.size(), QSize(32, 32));
  // Distinct values with alpha counted, so a transparent pixel adds a colour of its own.
  std::set<QRgb> colours;
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
  }
  EXPECT_LE(colours.size(), 16u);
  EXPECT_GE(colours.size(), 8u) << "a design, not a blank";
  return status;
}

TEST(ApplicationRun, ClosingTheMainWindowEndsWithStatusZero) {
  EXPECT_EXIT(ExitWith(CloseTheMainWindow()), ExitedWithCode(0), "");
}

// What the handler installed before the application started hears, in order.
std::vector<std::string> heard;
void Hear(QtMsgType, const QMessageLogContext&, const QString& text) {
  heard.push_back(text.toStdString());
}
// Compares whole texts, so other messages the toolkit sends to the handler do not change the
// count.
long TimesHeard(const std::string& text) {
  return std::count(heard.begin(), heard.end(), text);
}

int SayBeforeAndWhileTheWindowShows() {
  // Installed before Initialize, so that it is the handler already in place when the application
  // starts and the one that held messages must reach.
  qInstallMessageHandler(Hear);
  Initialize();
  Application->CreateForm(Form1);
  qWarning("before the window shows");
  EXPECT_EQ(TimesHeard("before the window shows"), 0) << "held while the toolkit starts";
  QTimer::singleShot(0, [] {
    EXPECT_EQ(TimesHeard("before the window shows"), 1) << "passed on once the window showed";
    qWarning("while the window shows");
    EXPECT_EQ(TimesHeard("while the window shows"), 1) << "the start is over: nothing is held";
    Form1->Window()->close();
  });
  const int status = Application->Run();
  // Counted again after Run, since a second delivery at the end would make it 2.
  EXPECT_EQ(TimesHeard("before the window shows"), 1) << "passed on once";
  return status;
}

TEST(ApplicationRun, TheToolkitsMessagesAreHeldUntilTheWindowShowsAndNotAfter) {
  EXPECT_EXIT(ExitWith(SayBeforeAndWhileTheWindowShows()), ExitedWithCode(0), "");
}

// A form whose stored definition is broken.
class TBrokenForm : public TForm {
 public:
  static constexpr const char* kClassName = "TBrokenForm";
  TButton* Button1 = nullptr;
  // Links the stored name Button1 to the member, so that reading gets past the object and fails on
  // its property instead. The second list, for handlers, is empty.
  static const streaming::PublishedTable& Published() {
    static const streaming::PublishedTable table{
        {streaming::Field("Button1", &TBrokenForm::Button1)}, {}};
    return table;
  }
};

const char kBroken[] = "TBrokenForm Form9 {\n  TButton Button1 {\n    Wibble = 1\n  }\n}\n";
// The name must equal kClassName for the form to find its definition. The size leaves out the
// terminating zero, which is no part of the text.
const streaming::RegisterFormResource kBrokenResource(
    "TBrokenForm", std::span(reinterpret_cast<const std::uint8_t*>(kBroken), sizeof kBroken - 1));

// A form the program holds no definition for.
class TMissingForm : public TForm {
 public:
  static constexpr const char* kClassName = "TMissingForm";
  static const streaming::PublishedTable& Published() {
    static const streaming::PublishedTable table;
    return table;
  }
};

// Each instantiation is a plain function without parameters, so the table below can hold its
// address. The local pointer keeps Form1 out of it.
template <typename Form>
void Create() {
  Form* form = nullptr;
  Application->CreateForm(form);
  EXPECT_EQ(form, nullptr) << "no form is made";
}

// A form that cannot be created, as the main window or after it, and the line it gives.
struct FailedFormCase {
  const char* name;
  // When true, Form1 is created first, so a good main window exists and must still not show.
  bool afterTheMainWindow;
  void (*create)();
  const char* line;
};

void PrintTo(const FailedFormCase& c, std::ostream* out) {
  *out << c.name;
}

const FailedFormCase kFailedForms[] = {
    {"BrokenMainWindow", false, Create<TBrokenForm>,
     "edgemaps: cannot create TBrokenForm: line 3: Button1.Wibble: unknown property of class "
     "TButton\n"},
    {"BrokenSecondForm", true, Create<TBrokenForm>,
     "edgemaps: cannot create TBrokenForm: line 3: Button1.Wibble: unknown property of class "
     "TButton\n"},
    {"MissingMainWindow", false, Create<TMissingForm>,
     "edgemaps: cannot create TMissingForm: the program holds no stored definition for "
     "TMissingForm\n"},
    {"MissingSecondForm", true, Create<TMissingForm>,
     "edgemaps: cannot create TMissingForm: the program holds no stored definition for "
     "TMissingForm\n"},
};

int RunWithAFailedForm(const FailedFormCase& c) {
  Initialize();
  if (c.afterTheMainWindow) Application->CreateForm(Form1);
  c.create();
  bool shown = false;
  // Queued ahead of CloseWhatShows, so it looks at the windows before they are closed. If Run
  // never enters the loop, neither timer fires and shown stays false.
  QTimer::singleShot(0, [&] {
    const QWidgetList windows = QApplication::topLevelWidgets();
    shown = std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
  });
  CloseWhatShows();
  const int status = Application->Run();
  EXPECT_FALSE(shown) << "nothing shows";
  return status;
}

class FailedForm : public ::testing::TestWithParam<FailedFormCase> {};

// Status 1 must come from Run, as a failed expectation in the child gives 3. The line is searched
// for anywhere in standard error, since other output may surround it.
TEST_P(FailedForm, StopsTheStartWithItsLineAndStatusOne) {
  EXPECT_EXIT(ExitWith(RunWithAFailedForm(GetParam())), ExitedWithCode(1),
              HasSubstr(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(Application, FailedForm, ::testing::ValuesIn(kFailedForms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
