#include <gtest/gtest.h>

#include "edge/PixelAccess.h"
#include "platform/graphics/Color.h"
#include "support/ColoursBeforeTheStart.h"
#include "support/Pictures.h"

namespace {

struct ColorCase {
  unsigned red, green, blue;
  TColor value;
};

// Only the low 8 bits of each argument count; red is the low byte.
const ColorCase kColorCases[] = {
    {0, 0, 0, 0x000000},           {255, 255, 255, 0xFFFFFF}, {40, 200, 90, 0x5AC828},
    {17, 17, 17, 0x111111},        {256, 0, 0, 0x000000},     {0x1FF, 0x100, 0x2AB, 0xAB00FF},
    {0xFFFFFFFFu, 0, 1, 0x0100FF},
};

TEST(Color, RgbPacksTheLowByteOfEachComponent) {
  for (const ColorCase& c : kColorCases) {
    EXPECT_EQ(RGB(c.red, c.green, c.blue), c.value) << c.red << ", " << c.green << ", " << c.blue;
    EXPECT_EQ(GetRValue(c.value), c.red & 0xFF);
    EXPECT_EQ(GetGValue(c.value), c.green & 0xFF);
    EXPECT_EQ(GetBValue(c.value), c.blue & 0xFF);
  }
}

// A read beyond the border samples as white, yet is told apart from every colour a pixel holds,
// white among them; a pixel given it stores white.
TEST(Color, AReadOutsideSamplesWhiteButIsNoColourAPixelHolds) {
  for (const ColorCase& c : kColorCases) {
    const auto picture = testsupport::FilledPicture(1, 1, c.value);
    const TColor inside = edge::ReadPixel(*picture, 0, 0);
    const TColor outside = edge::ReadPixel(*picture, 1, 0);
    EXPECT_NE(outside, inside) << "beside a pixel of " << std::hex << c.value;
    EXPECT_EQ(GetRValue(outside), 255);
    EXPECT_EQ(ColorToRGB(outside), RGB(255, 255, 255));
  }
}

TEST(Color, ColorToRgbKeepsOrdinaryColoursAndResolvesSystemOnes) {
  for (const ColorCase& c : kColorCases) EXPECT_EQ(ColorToRGB(c.value), c.value);
  for (const auto& [role, resolved] : testsupport::kColoursBeforeTheStart)
    EXPECT_EQ(ColorToRGB(role), resolved) << std::hex << role;
}

// Against a desktop's colours, one of which carries a stray top byte.
TEST(Color, ASystemColourResolvesToItsRolesColourInTwentyFourBits) {
  const SystemColors desktop = {RGB(1, 2, 3), RGB(4, 5, 6) | 0xFF000000u};
  const struct {
    TColor color;
    TColor resolved;
  } cases[] = {{clBtnFace, RGB(1, 2, 3)},
               {clWindowText, RGB(4, 5, 6)},
               // Neither ordinary nor a known role: what a 24-bit pixel can hold of it.
               {CLR_INVALID, 0xFFFFFFu},
               {0x80000077u, 0x000077u},
               {0x01ABCDEFu, 0xABCDEFu}};
  for (const auto& c : cases)
    EXPECT_EQ(graphics::ResolveColor(c.color, desktop), c.resolved) << std::hex << c.color;
}

}  // namespace
