// The stored font family is looked up in the font database only when text is about to show, yet
// no text ever shows in a family the database lacks: a button's first paint already has the
// system font instead, whether the buttons show in the window's first frame or only once scrolled
// into sight. Until then the family stands as stored.
#include <gtest/gtest.h>

#include <QEvent>
#include <QFontDatabase>
#include <QScrollArea>
#include <memory>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/controls/LoadForm.h"
#include "support/TestWindow.h"

namespace {

using windowtest::Settle;

// The font family a widget has when it is first painted.
class FirstPaintFamily : public QObject {
 public:
  explicit FirstPaintFamily(QWidget& widget) : widget_(widget) { widget.installEventFilter(this); }
  bool Painted() const { return painted_; }
  const QString& Family() const { return family_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      family_ = widget_.font().family();
    }
    return false;
  }

 private:
  QWidget& widget_;
  bool painted_ = false;
  QString family_;
};

constexpr const char* kMissingFamily = "No Such Family Anywhere";

struct FontCase {
  const char* name;
  const char* storedFamily;  // null: the test window's own, which is installed
  bool expectSystemFont;     // else the stored family
  int windowHeight;          // the test window's buttons stand from 100 to 125
  bool buttonsInFirstFrame;
};

void PrintTo(const FontCase& c, std::ostream* out) {
  *out << c.name;
}

const FontCase kCases[] = {
    {"InstalledFamilyInTheFirstFrame", nullptr, false, 200, true},
    {"MissingFamilyInTheFirstFrame", kMissingFamily, true, 200, true},
    {"InstalledFamilyOutOfSightAtFirst", nullptr, false, 80, false},
    {"MissingFamilyOutOfSightAtFirst", kMissingFamily, true, 80, false},
};

class FontLookup : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontLookup, EveryCaptionIsFirstPaintedInTheFontItWillKeep) {
  const FontCase& c = GetParam();
  ASSERT_TRUE(QFontDatabase::hasFamily(TTestWindow::kFontName))
      << TTestWindow::kFontName << " is not installed: run scripts/setup.sh (fonts-dejavu-core)";
  const QString expected = c.expectSystemFont
                               ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()
                               : QString(TTestWindow::kFontName);
  auto form = controls::LoadForm<TTestWindow>();
  if (c.storedFamily != nullptr) form->SetFontName(c.storedFamily);
  form->SetHeight(c.windowHeight);
  std::vector<std::unique_ptr<FirstPaintFamily>> watched;
  for (const TButton* button : {form->First, form->Second, form->Third}) {
    watched.push_back(std::make_unique<FirstPaintFamily>(*button->Widget()));
  }
  ASSERT_TRUE(windowtest::ShowOnScreen(*form));

  for (const auto& w : watched) ASSERT_EQ(w->Painted(), c.buttonsInFirstFrame);
  if (!c.buttonsInFirstFrame) {
    EXPECT_EQ(form->First->Widget()->font().family(),
              QString(c.storedFamily != nullptr ? c.storedFamily : TTestWindow::kFontName))
        << "looked up while no text had shown";
    form->ScrollArea()->ensureWidgetVisible(form->First->Widget(), 0, 0);
    Settle();
  }
  for (std::size_t k = 0; k < watched.size(); ++k) {
    ASSERT_TRUE(watched[k]->Painted()) << "button " << k;
    EXPECT_EQ(watched[k]->Family(), expected) << "button " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Each, FontLookup, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
