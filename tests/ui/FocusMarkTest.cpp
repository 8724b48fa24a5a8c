// The keyboard focus mark on a button, in each style the toolkit finds. Each style is read back
// from the screen of a process of its own (focus_mark_looks) that starts the toolkit as the program
// does, with the style picked from its environment as a desktop picks it: the style's own colours
// then reach the program's colour table and the form as they would at a desktop's start.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QStyleFactory>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/controls/FocusMarkStyle.h"
#include "support/XHarness.h"

namespace {

// WCAG 2.2's relative luminance of an sRGB colour, and the contrast ratio of two.
double Luminance(QRgb rgb) {
  const auto linear = [](int c) {
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}
double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ratios of these pairs are the published ones, so the helper above holds to the definition
// and not to whatever the program computes.
struct KnownPair {
  const char* name;
  QRgb a, b;
  double ratio;
};
void PrintTo(const KnownPair& pair, std::ostream* out) {
  *out << pair.name;
}
class ContrastHelper : public ::testing::TestWithParam<KnownPair> {};
TEST_P(ContrastHelper, GivesTheKnownRatio) {
  EXPECT_NEAR(Contrast(GetParam().a, GetParam().b), GetParam().ratio, 0.005);
  EXPECT_NEAR(Contrast(GetParam().b, GetParam().a), GetParam().ratio, 0.005);
}
INSTANTIATE_TEST_SUITE_P(Pairs, ContrastHelper,
                         ::testing::Values(KnownPair{"BlackAndWhite", 0x000000, 0xffffff, 21.0},
                                           KnownPair{"MidGreyAndWhite", 0x767676, 0xffffff, 4.54},
                                           KnownPair{"LightGreyAndWhite", 0x949494, 0xffffff, 3.03},
                                           KnownPair{"GreyAndItself", 0x808080, 0x808080, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The mark's colour for the colours under it. Each pair of the table stands at 3:1 on one side of
// sRGB's linearisation only: a contrast that skipped it would take the one or refuse the other.
struct MarkCase {
  const char* name;
  QRgb preferred;
  std::vector<QRgb> under;
  bool keepsPreferred;
};
void PrintTo(const MarkCase& markCase, std::ostream* out) {
  *out << markCase.name;
}
class MarkColour : public ::testing::TestWithParam<MarkCase> {};
TEST_P(MarkColour, StandsAtThreeToOneAgainstEachColourUnder) {
  std::vector<QColor> under(GetParam().under.begin(), GetParam().under.end());
  const QRgb mark = controls::MarkColour(QColor(GetParam().preferred), under).rgb() & 0xffffff;
  for (QRgb colour : GetParam().under) {
    EXPECT_GE(Contrast(mark, colour), 3.0)
        << std::hex << "#" << mark << " over #" << colour << ": " << Contrast(mark, colour) << ":1";
  }
  if (GetParam().keepsPreferred) {
    EXPECT_EQ(mark, GetParam().preferred) << std::hex << mark;
  }
}
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkColour,
    ::testing::Values(
        // 1.66:1 linearised, 5:1 on the stored values.
        MarkCase{"DarkGreyOverBlack", 0x333333, {0x000000}, false},
        // 4.54:1 linearised, 2.05:1 on the stored values.
        MarkCase{"MidGreyOverWhite", 0x767676, {0xffffff}, true},
        // 3.03:1, just over: a contrast that rated it lower would blend it away.
        MarkCase{"LightGreyOverWhite", 0x949494, {0xffffff}, true},
        // 2.96:1, just under: one that rated it higher would keep it.
        MarkCase{"LighterGreyOverWhite", 0x969696, {0xffffff}, false},
        MarkCase{"BlueOverLightAndDarkerGreys", 0x3daee9, {0xefefef, 0xb8b8b8, 0xd4d4d4}, false},
        // A blend at 2.95:1 comes before the first at 3:1: a search that took it as near enough
        // would stop there.
        MarkCase{"DarkGreyOverBlackAndDimGrey", 0x2d2d2d, {0x000000, 0x4b4b4b}, false},
        MarkCase{"BlueOverDarkGreys", 0x15539e, {0x2d2d2d, 0x1b1b1b, 0x3a3a3a}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Where no one colour stands at 3:1 against all of black, a mid grey and white, the mark is still
// no closer to the nearest of them than the preferred colour, black or white would be.
TEST(MarkColourWithNoneAtThreeToOne, StandsNoCloserThanTheEndsItBlendsTowards) {
  const std::vector<QRgb> under = {0x000000, 0x7a7a7a, 0xffffff};
  const auto least = [&under](QRgb mark) {
    double contrast = 21;
    for (QRgb colour : under) contrast = std::min(contrast, Contrast(mark, colour));
    return contrast;
  };
  const QRgb preferred = 0x3daee9;
  const QRgb mark =
      controls::MarkColour(QColor(preferred), std::vector<QColor>(under.begin(), under.end()))
          .rgb() &
      0xffffff;
  for (QRgb end : {preferred, 0x000000u, 0xffffffu}) {
    EXPECT_GE(least(mark), least(end)) << std::hex << "#" << mark << " against #" << end;
  }
}

// How a button looks: unfocused, focused by the Tab key, with its window left and activated again,
// focused by Shift+Tab, then by a click.
struct Looks {
  QImage unfocused, tabbed, reactivated, backtabbed, clicked;
};
// The main window's second button, and the toolkit's own button beside it, as one style draws them
// at one scale factor.
struct StyleLooks {
  std::string style;
  int scale;
  Looks ours, toolkits;
};

// Each on the offscreen platform, at the scale factor asked for.
StyleLooks LooksIn(const std::string& style, int scale = 1) {
  const xharness::ScratchDir dir;
  std::vector<std::string> argv = xharness::BuiltProgram(EDGEMAPS_FOCUS_MARK_LOOKS);
  argv.push_back(dir.Path());
  xharness::Launch launch{
      argv, {"QT_STYLE_OVERRIDE=" + style, "QT_SCALE_FACTOR=" + std::to_string(scale)}};
  // Each setting once: an emulator may take the last of two, where the C library takes the first.
  for (const std::string& setting : launch.set)
    launch.unset.push_back(setting.substr(0, setting.find('=')));
  xharness::Process probe(launch);
  const std::optional<int> status = probe.WaitForExit(std::chrono::seconds(40));
  EXPECT_EQ(status, 0) << "focus_mark_looks in " << style << " at scale " << scale << ": "
                       << probe.Errors();
  const auto read = [&dir](const std::string& who, const char* state) {
    return QImage(QString::fromStdString(dir.File(who + "-" + state + ".png")))
        .convertToFormat(QImage::Format_RGB32);
  };
  StyleLooks looks{probe.Output(), scale, {}, {}};
  looks.style.erase(looks.style.find_last_not_of('\n') + 1);
  for (auto [who, into] :
       {std::tuple("ours", &looks.ours), std::tuple("toolkits", &looks.toolkits)}) {
    *into = {read(who, "unfocused"), read(who, "tabbed"), read(who, "reactivated"),
             read(who, "backtabbed"), read(who, "clicked")};
  }
  return looks;
}

// Where in a look, in device pixels: the mark covers the button's outermost ring of pixels but
// its four corner pixels, which it leaves to the style's rounding; at a scale factor of 2 each of
// them is a square of 2 × 2.
using Where = std::function<bool(const QImage&, QPoint)>;
Where Marked(int scale) {
  return [scale](const QImage& look, QPoint p) {
    const bool left = p.x() < scale, right = p.x() >= look.width() - scale;
    const bool top = p.y() < scale, bottom = p.y() >= look.height() - scale;
    return (left || right || top || bottom) && !((left || right) && (top || bottom));
  };
}

std::string Hex(QRgb rgb) {
  return QColor(rgb).name().toStdString();
}

const Where kNowhere = [](const QImage&, QPoint) { return false; };

// Each pixel of `a` and `b` the same, but where `allowed` holds; the first that differs, named.
void ExpectSameBut(const QImage& a, const QImage& b, const Where& allowed, const char* what,
                   const char* other = "the style's own button") {
  ASSERT_FALSE(a.isNull());
  ASSERT_EQ(a.size(), b.size()) << what;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (allowed(a, {x, y}) || a.pixel(x, y) == b.pixel(x, y)) continue;
      ADD_FAILURE() << what << " at (" << x << ", " << y << "): " << Hex(a.pixel(x, y)) << " where "
                    << other << " shows " << Hex(b.pixel(x, y));
      return;
    }
  }
}

void ExpectOutlineChangesByThreeToOne(const Looks& ours, int scale) {
  ASSERT_FALSE(ours.tabbed.isNull());
  const Where marked = Marked(scale);
  int outline = 0, below = 0;
  double least = 21;
  QPoint leastAt;
  for (int y = 0; y < ours.tabbed.height(); ++y) {
    for (int x = 0; x < ours.tabbed.width(); ++x) {
      if (!marked(ours.tabbed, {x, y})) continue;
      const double contrast = Contrast(ours.tabbed.pixel(x, y), ours.unfocused.pixel(x, y));
      if (contrast < least) std::tie(least, leastAt) = std::tuple(contrast, QPoint(x, y));
      ++outline;
      below += contrast < 3.0;
    }
  }
  EXPECT_GT(outline, 0);
  EXPECT_EQ(below, 0) << below << " of the outline's " << outline
                      << " pixels change by less than 3:1; the least, " << least << ":1, at ("
                      << leastAt.x() << ", " << leastAt.y() << "), from "
                      << Hex(ours.unfocused.pixel(leastAt)) << " to "
                      << Hex(ours.tabbed.pixel(leastAt));
}

void ExpectNothingButTheMarkChanges(const StyleLooks& looks) {
  ExpectSameBut(looks.ours.unfocused, looks.toolkits.unfocused, kNowhere, "unfocused, it differs");
  ExpectSameBut(looks.ours.tabbed, looks.toolkits.tabbed, Marked(looks.scale),
                "focused by the Tab key, it differs off its outermost ring or at a corner");
}

void ExpectTheSameMarkAfterShiftTab(const Looks& ours) {
  ExpectSameBut(ours.backtabbed, ours.tabbed, kNowhere, "focused by Shift+Tab, it differs",
                "the Tab key's focus");
}

void ExpectTheSameMarkAfterLeavingTheWindow(const Looks& ours) {
  ExpectSameBut(ours.reactivated, ours.tabbed, kNowhere,
                "with its window left and activated again, it differs", "the Tab key's focus");
}

void ExpectNoMarkAfterAClick(const StyleLooks& looks) {
  ExpectSameBut(looks.ours.clicked, looks.toolkits.clicked, kNowhere,
                "focused by a click, it differs");
}

// The styles the desktops of the program's users pick most: the toolkit's own, and GNOME's light
// and dark for it; each at scale factors 1 and 2.
struct StyleAtScale {
  const char* style;
  int scale;
};
void PrintTo(const StyleAtScale& param, std::ostream* out) {
  *out << param.style << " at scale " << param.scale;
}
class FocusMark : public ::testing::TestWithParam<StyleAtScale> {
 protected:
  void SetUp() override {
    looks = LooksIn(GetParam().style, GetParam().scale);
    ASSERT_EQ(QString::fromStdString(looks.style).toLower(), QString(GetParam().style).toLower())
        << "the toolkit did not start in the style asked for";
  }
  StyleLooks looks;
};

TEST_P(FocusMark, TheOutlineChangesByThreeToOneWhenTheTabKeyGivesTheFocus) {
  ExpectOutlineChangesByThreeToOne(looks.ours, looks.scale);
}
TEST_P(FocusMark, NothingButTheMarkDiffersFromTheStylesOwnButton) {
  ExpectNothingButTheMarkChanges(looks);
}
TEST_P(FocusMark, ShiftTabShowsTheSameMark) {
  ExpectTheSameMarkAfterShiftTab(looks.ours);
}
TEST_P(FocusMark, TheMarkStaysAfterTheWindowIsLeftAndActivatedAgain) {
  ExpectTheSameMarkAfterLeavingTheWindow(looks.ours);
}
TEST_P(FocusMark, AClickGivesTheFocusWithoutTheMark) {
  ExpectNoMarkAfterAClick(looks);
}
INSTANTIATE_TEST_SUITE_P(Styles, FocusMark,
                         ::testing::Values(StyleAtScale{"Fusion", 1}, StyleAtScale{"Adwaita", 1},
                                           StyleAtScale{"Adwaita-Dark", 1},
                                           StyleAtScale{"Fusion", 2}, StyleAtScale{"Adwaita", 2},
                                           StyleAtScale{"Adwaita-Dark", 2}),
                         [](const auto& info) {
                           std::string name = info.param.style;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name + "AtScale" + std::to_string(info.param.scale);
                         });

// Every other style the toolkit finds on this machine holds to the same, at both scales.
TEST(FocusMarkInEveryOtherStyle, HoldsAsInTheStylesAbove) {
  std::vector<std::string> others;
  for (const QString& key : QStyleFactory::keys()) {
    const QString lower = key.toLower();
    if (lower != "fusion" && lower != "adwaita" && lower != "adwaita-dark")
      others.push_back(key.toStdString());
  }
  // The toolkit always has a style of its own beside Fusion.
  ASSERT_FALSE(others.empty());
  for (const std::string& style : others) {
    for (int scale : {1, 2}) {
      SCOPED_TRACE("in the style " + style + " at scale " + std::to_string(scale));
      const StyleLooks looks = LooksIn(style, scale);
      EXPECT_EQ(QString::fromStdString(looks.style).toLower(),
                QString::fromStdString(style).toLower());
      ExpectOutlineChangesByThreeToOne(looks.ours, looks.scale);
      ExpectNothingButTheMarkChanges(looks);
      ExpectTheSameMarkAfterShiftTab(looks.ours);
      ExpectTheSameMarkAfterLeavingTheWindow(looks.ours);
      ExpectNoMarkAfterAClick(looks);
    }
  }
}

}  // namespace
