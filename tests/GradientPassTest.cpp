/*
 * Runs the horizontal, vertical and combined gradient passes from a source picture into a target
 * and compares the pixels written. Whole pictures are compared with an independent calculation,
 * while single windows and points on the last column and row are compared with levels worked out
 * by hand. Targets start in a colour that is not grey, so a pixel the pass left alone can be told
 * from one it wrote. Further tests cover change notices, refused arguments and pictures of unequal
 * size.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>

#include "edge/GradientPasses.h"
#include "edge/PixelAccess.h"
#include "support/Oracle.h"
#include "support/Pictures.h"

namespace {

using oracle::Pass;
using testsupport::FilledPicture;
using testsupport::GreyPicture;
using testsupport::Holds;
using testsupport::Photograph;

constexpr int kWidth = 500;
constexpr int kHeight = 334;
// Its three components differ, while the levels tested are grey, so this colour in a target means
// that the pixel was not written.
const TColor kFill = RGB(0, 64, 128);

void RunPass(Pass pass, const TPicture& source, TPicture& target) {
  switch (pass) {
    case Pass::Horizontal:
      return edge::HorizontalPass(source, target);
    case Pass::Vertical:
      return edge::VerticalPass(source, target);
    case Pass::Combined:
      return edge::CombinedPass(source, target);
  }
}

// Calls `level` row by row from the top, left to right within a row. A generator with state, such
// as the random one, depends on that order to give the same picture each time.
GreyImage Generated(const std::function<int(int x, int y)>& level) {
  GreyImage image{kWidth, kHeight, {}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) image.levels.push_back(static_cast<std::uint8_t>(level(x, y)));
  }
  return image;
}

// The image is made when a test asks for it, so listing the fixtures costs nothing at program
// start.
struct Fixture {
  const char* name;
  std::function<GreyImage()> make;
};

// The random fixture seeds its generator inside the function, so every call and every run yields
// the same pixels. The diagonal ramp wraps at 256, which adds sharp steps to its gentle slope: at
// row 0, column 255 is 255 and column 256 is 0.
const Fixture kFixtures[] = {
    {"Photograph", [] { return Photograph(); }},
    {"Random",
     [] {
       std::mt19937 random(20261222);
       return Generated([&](int, int) { return static_cast<int>(random() & 0xFF); });
     }},
    // A step between columns 249 and 250: an edge that runs up and down.
    {"VerticalEdge", [] { return Generated([](int x, int) { return x < 250 ? 30 : 200; }); }},
    // A step between rows 166 and 167: an edge that runs across.
    {"HorizontalEdge", [] { return Generated([](int, int y) { return y < 167 ? 200 : 30; }); }},
    {"OneBrightPixel",
     [] { return Generated([](int x, int y) { return x == 123 && y == 45 ? 255 : 0; }); }},
    {"DiagonalRamp", [] { return Generated([](int x, int y) { return (x + 2 * y) & 0xFF; }); }},
    {"Black", [] { return Generated([](int, int) { return 0; }); }},
};

}  // namespace

namespace oracle {
// GoogleTest finds this function through the namespace of its argument, so it has to stand in
// `oracle` and not in the unnamed namespace. The names are indexed by the enumerator's number and
// must follow the enumeration's order.
void PrintTo(Pass pass, std::ostream* out) {
  const char* names[] = {"Horizontal", "Vertical", "Combined"};
  *out << names[static_cast<int>(pass)];
}
}  // namespace oracle

namespace {

// The second parameter is an index into kFixtures, which CaseName also uses to name the test.
class PassAgainstOracle : public ::testing::TestWithParam<std::tuple<Pass, int>> {};

TEST_P(PassAgainstOracle, MatchesEveryPixelAndASecondRunChangesNothing) {
  const auto [pass, fixture] = GetParam();
  const GreyImage image = kFixtures[fixture].make();
  const auto source = GreyPicture(image);
  const auto target = FilledPicture(kWidth, kHeight, kFill);
  const std::vector<TColor> expected = oracle::Expected(pass, image, kFill);

  RunPass(pass, *source, *target);
  EXPECT_TRUE(Holds(*target, expected));
  // The target now holds the first result instead of kFill, so this run shows that the output does
  // not depend on what the target held where the pass writes.
  RunPass(pass, *source, *target);
  EXPECT_TRUE(Holds(*target, expected)) << "after a second run";
  // The source is compared with a picture newly built from the same image, since a snapshot of the
  // source itself would hide a change.
  EXPECT_TRUE(Holds(*source, testsupport::Snapshot(*GreyPicture(image)))) << "the source changed";
}

// Gives names such as Vertical_Black. GoogleTest accepts only letters, digits and underscores here
// and needs each name to be unique, so fixture names must keep to that.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<Pass, int>>& info) {
  const char* passes[] = {"Horizontal", "Vertical", "Combined"};
  return std::string(passes[static_cast<int>(std::get<0>(info.param))]) + "_" +
         kFixtures[std::get<1>(info.param)].name;
}

// Three passes times seven fixtures give 21 tests. The end of Range is exclusive, so a fixture
// added to the table is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(
    AllPassesAllFixtures, PassAgainstOracle,
    ::testing::Combine(::testing::Values(Pass::Horizontal, Pass::Vertical, Pass::Combined),
                       ::testing::Range(0, static_cast<int>(std::size(kFixtures)))),
    CaseName);

// A 3 x 3 window (rows top to bottom) set into a black picture at columns 10-12, rows 10-12;
// its level lands on (11, 11).
struct WindowCase {
  const char* name;
  int window[3][3];
  int horizontal, vertical, combined;
};

// GH is the right column's sum minus the left's, GV the bottom row's minus the top's. Each counts
// by its size without sign, and as 0 when that exceeds 255; the combined level is their sum, held
// at 255. In "GH 256 is black", GH = 86 + 85 + 85 = 256 gives 0, and GV = 85 - 86 = -1 gives 1, so
// the combined level is 1.
const WindowCase kWindows[] = {
    {"uniform", {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}}, 0, 0, 0},
    {"GH 255 is white", {{0, 0, 85}, {0, 0, 85}, {0, 0, 85}}, 255, 0, 255},
    {"GH 256 is black", {{0, 0, 86}, {0, 0, 85}, {0, 0, 85}}, 0, 1, 1},
    {"GH 765 is black", {{0, 0, 255}, {0, 0, 255}, {0, 0, 255}}, 0, 0, 0},
    {"negative GH", {{100, 0, 40}, {100, 0, 40}, {100, 0, 40}}, 180, 0, 180},
    {"middle column unread", {{0, 255, 0}, {0, 255, 0}, {0, 255, 0}}, 0, 0, 0},
    {"GV 255 is white", {{0, 0, 0}, {0, 0, 0}, {85, 85, 85}}, 0, 255, 255},
    {"negative GV", {{90, 90, 90}, {0, 0, 0}, {10, 10, 10}}, 0, 240, 240},
    {"200 and 100 saturate", {{0, 0, 0}, {0, 0, 100}, {0, 0, 100}}, 200, 100, 255},
    {"300 counts as 0", {{0, 0, 50}, {0, 0, 100}, {0, 0, 150}}, 0, 100, 100},
};

TEST(PassWindows, LevelsAndCapsOfSingleWindows) {
  for (const WindowCase& c : kWindows) {
    const auto source = FilledPicture(kWidth, kHeight, RGB(0, 0, 0));
    for (int r = 0; r < 3; ++r) {
      for (int k = 0; k < 3; ++k) {
        const unsigned v = static_cast<unsigned>(c.window[r][k]);
        // The first index is the row, so it moves y and the second moves x; swapping them would
        // exchange the horizontal and vertical results.
        edge::WritePixel(*source, 10 + k, 10 + r, RGB(v, v, v));
      }
    }
    const std::pair<Pass, int> expectations[] = {{Pass::Horizontal, c.horizontal},
                                                 {Pass::Vertical, c.vertical},
                                                 {Pass::Combined, c.combined}};
    for (const auto& [pass, level] : expectations) {
      const auto target = FilledPicture(kWidth, kHeight, kFill);
      RunPass(pass, *source, *target);
      const unsigned l = static_cast<unsigned>(level);
      EXPECT_EQ(edge::ReadPixel(*target, 11, 11), RGB(l, l, l))
          << c.name << ", pass " << static_cast<int>(pass);
    }
  }
}

// Windows that reach past the last column or row, where every sample reads as white (255): a
// picture of one level with a few pixels set, and the level each pass gives one point, worked out
// by hand. Past the picture, column 500 and row 334.
struct BorderCase {
  const char* name;
  int background;
  // Set over the background in this order; an empty list leaves a picture of one level.
  std::vector<std::array<int, 3>> pixels;  // x, y, level
  int x, y;
  int horizontal, vertical, combined;
};

// Where only the right column lies outside, the top and bottom rows each take in one white sample,
// which cancels in GV. That is why GreyLastColumn has 165 across and 0 down, and GreyLastRow the
// reverse.
const BorderCase kBorders[] = {
    // GH = 765 - 0 = 765 over the cap: black.
    {"BlackLastColumn", 0, {}, 499, 100, 0, 0, 0},
    {"BlackLastRow", 0, {}, 100, 333, 0, 0, 0},
    // GH = GV = 765 - 255 = 510.
    {"BlackCorner", 0, {}, 499, 333, 0, 0, 0},
    // GH = 765 - 3 * 200.
    {"GreyLastColumn", 200, {}, 499, 100, 165, 0, 165},
    {"GreyLastRow", 200, {}, 100, 333, 0, 165, 165},
    // GH = GV = 765 - (200 + 200 + 255); combined 220.
    {"GreyCorner", 200, {}, 499, 333, 110, 110, 220},
    // GH = 765 - 3 * 170 = 255, the largest that stays: white.
    {"CapLastColumn", 170, {}, 499, 100, 255, 0, 255},
    // GH = 765 - 3 * 169 = 258: black.
    {"JustOverTheCapLastColumn", 169, {}, 499, 100, 0, 0, 0},
    {"JustOverTheCapLastRow", 169, {}, 100, 333, 0, 0, 0},
    // GH = GV = 765 - (170 + 170 + 255) = 170; combined 340 saturates.
    {"CornerSaturates", 170, {}, 499, 333, 170, 170, 255},
    // In white, two pixels of 155 above the point: GV = 765 - (155 + 155 + 255) = 200,
    // GH = 765 - (155 + 255 + 255) = 100.
    {"RowAboveInTheLastColumn", 255, {{498, 99, 155}, {499, 99, 155}}, 499, 100, 100, 200, 255},
    // The same below the point: GV = -200.
    {"RowBelowInTheLastColumn", 255, {{498, 201, 155}, {499, 201, 155}}, 499, 200, 100, 200, 255},
    // Two pixels of 155 left of the point: GH = 765 - (155 + 155 + 255) = 200,
    // GV = 765 - (155 + 255 + 255) = 100.
    {"ColumnLeftInTheLastRow", 255, {{99, 332, 155}, {99, 333, 155}}, 100, 333, 200, 100, 255},
};

// Makes a failing test show the case's name in place of a dump of the structure's bytes.
void PrintTo(const BorderCase& c, std::ostream* out) {
  *out << c.name;
}

class PassBorders : public ::testing::TestWithParam<BorderCase> {};

TEST_P(PassBorders, LevelsWhereTheWindowReachesPastThePicture) {
  const BorderCase& c = GetParam();
  const unsigned b = static_cast<unsigned>(c.background);
  const auto source = FilledPicture(kWidth, kHeight, RGB(b, b, b));
  for (const auto& [x, y, level] : c.pixels) {
    const unsigned l = static_cast<unsigned>(level);
    edge::WritePixel(*source, x, y, RGB(l, l, l));
  }
  const std::pair<Pass, int> expectations[] = {
      {Pass::Horizontal, c.horizontal}, {Pass::Vertical, c.vertical}, {Pass::Combined, c.combined}};
  for (const auto& [pass, level] : expectations) {
    const auto target = FilledPicture(kWidth, kHeight, kFill);
    RunPass(pass, *source, *target);
    const unsigned l = static_cast<unsigned>(level);
    EXPECT_EQ(edge::ReadPixel(*target, c.x, c.y), RGB(l, l, l))
        << "pass " << static_cast<int>(pass);
  }
}

// The names become parts of test names, so unlike those in kWindows they contain no spaces.
INSTANTIATE_TEST_SUITE_P(LastColumnAndRow, PassBorders, ::testing::ValuesIn(kBorders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PassNotices, EveryPositionNotifiesOnceDroppedWritesIncluded) {
  const auto source = GreyPicture(Photograph());
  const auto target = FilledPicture(kWidth, kHeight, kFill);
  ChangeListener sourceListener;
  ChangeListener targetListener;
  // The listeners are attached after both pictures are filled, so the writes that prepared them
  // are not counted.
  source->SetListener(&sourceListener);
  target->SetListener(&targetListener);

  for (Pass pass : {Pass::Horizontal, Pass::Vertical, Pass::Combined}) {
    // The listener's counter runs on through all three passes, so each pass is measured as a
    // difference.
    const std::uint64_t before = targetListener.ChangedCount();
    RunPass(pass, *source, *target);
    // A pass visits one column and one row more than the 500 x 334 picture has: 501 * 335 = 167835
    // positions, against 167000 pixels. The writes that fall outside store nothing but still
    // notify.
    EXPECT_EQ(targetListener.ChangedCount() - before, 501u * 335u);
  }
  EXPECT_EQ(targetListener.ChangingCount(), targetListener.ChangedCount());
  EXPECT_EQ(sourceListener.ChangedCount(), 0u);
  EXPECT_EQ(sourceListener.ChangingCount(), 0u);
}

TEST(PassRefusals, SamePictureOrNoBitmap) {
  const auto picture = FilledPicture(kWidth, kHeight, kFill);
  TPicture empty;
  for (Pass pass : {Pass::Horizontal, Pass::Vertical, Pass::Combined}) {
    const std::vector<TColor> before = testsupport::Snapshot(*picture);
    EXPECT_THROW(RunPass(pass, *picture, *picture), std::invalid_argument);
    // The refusal must come before the first write, so the picture still equals its snapshot.
    EXPECT_TRUE(Holds(*picture, before));
    EXPECT_THROW(RunPass(pass, empty, *picture), std::invalid_argument);
    EXPECT_THROW(RunPass(pass, *picture, empty), std::invalid_argument);
  }
}

// Any picture size works; outside it everything reads as white.
TEST(PassSizes, SmallSourceIntoLargeTarget) {
  const auto source = FilledPicture(2, 2, RGB(0, 0, 0));
  const auto target = FilledPicture(4, 4, kFill);
  // For the window at (0,0), GH = 765 - 255 = 510, over the cap, so its centre (1, 1) turns black.
  // For the one at (1,1), GH = 765 - 510 = 255, which is still allowed and gives white.
  edge::HorizontalPass(*source, *target);
  // Window (0,0): left column 0,0,255 and right column 255,255,255.
  EXPECT_EQ(edge::ReadPixel(*target, 1, 1), RGB(0, 0, 0));
  // Window (1,1): left column 0,255,255, right column white: GH = 255.
  EXPECT_EQ(edge::ReadPixel(*target, 2, 2), RGB(255, 255, 255));
  // A window's level lands one column to the right of its left edge, and the first window starts
  // at column 0, so column 0 of the target keeps its colour.
  EXPECT_EQ(edge::ReadPixel(*target, 0, 3), kFill);
}

}  // namespace
