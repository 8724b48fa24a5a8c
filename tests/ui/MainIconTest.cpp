// The icon's XPM read by the platform layer gives the pixels the toolkit's own reader gives, in the
// plain form it reads itself and in the forms it leaves to the toolkit.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "platform/controls/MainIcon.h"
#include "ui/MainIcon.xpm"

namespace {

const char* const kLowerCase[] = {"3 2 2 1", "a c #a0b1c2", "b c #0F1e2D", "aba", "bab"};
const char* const kTransparent[] = {"2 2 2 1", "a c #102030", "b c None", "ab", "ba"};
const char* const kTwoCharacters[] = {"2 1 2 2", "aa c #102030", "ab c #405060", "aaab"};
const char* const kNamed[] = {"2 1 2 1", "a c red", "b c #405060", "ab"};
const char* const kHotSpot[] = {"2 1 1 1 0 0", "a c #102030", "aa"};
const char* const kOneColour[] = {"4 3 1 1", "x c #FFFFFF", "xxxx", "xxxx", "xxxx"};

TEST(MainIcon, ReadsEachXpmAsTheToolkitDoes) {
  const struct {
    const char* name;
    const char* const* xpm;
  } cases[] = {
      {"the program's icon", kMainIcon},
      {"lower-case digits", kLowerCase},
      {"a transparent colour", kTransparent},
      {"two characters a pixel", kTwoCharacters},
      {"a named colour", kNamed},
      {"a hot spot", kHotSpot},
      {"one colour", kOneColour},
  };
  for (const auto& c : cases) {
    const QImage expected = QPixmap(c.xpm).toImage();
    const QImage found = controls::PixmapOfXpm(c.xpm).toImage();
    ASSERT_FALSE(expected.isNull()) << c.name;
    EXPECT_EQ(found.format(), expected.format()) << c.name;
    EXPECT_EQ(found.size(), expected.size()) << c.name;
    EXPECT_TRUE(found == expected) << c.name;
  }
}

TEST(MainIcon, IsTheRegisteredIconAtItsSize) {
  const QImage expected = QIcon(QPixmap(kMainIcon)).pixmap(32, 32).toImage();
  EXPECT_TRUE(controls::MainIcon().pixmap(32, 32).toImage() == expected);
}

}  // namespace
