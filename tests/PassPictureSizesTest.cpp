#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>

#include "edge/GradientPasses.h"
#include "support/Oracle.h"
#include "support/Pictures.h"

// The passes on pictures of other sizes than the program's, the source and the target apart: the
// part of the sweep that reads and writes untested must end where either picture does, on every
// side, and the rest must still see white and drop its writes.
namespace {

using oracle::Pass;

const TColor kFill = RGB(0, 64, 128);

struct Size {
  int width, height;
};

struct SizeCase {
  const char* name;
  Size source, target;
};

// Around each limit: no room for a window, one window, a picture just past the sweep's reach.
const SizeCase kSizes[] = {
    {"OnePixel", {1, 1}, {1, 1}},
    {"TwoByTwo", {2, 2}, {2, 2}},
    {"ThreeByThree", {3, 3}, {3, 3}},
    {"OneColumn", {1, 334}, {1, 334}},
    {"OneRow", {500, 1}, {500, 1}},
    {"TwoColumns", {2, 334}, {2, 334}},
    {"ThreeRows", {500, 3}, {500, 3}},
    {"PastTheSweep", {502, 336}, {502, 336}},
    {"SmallSourceLargeTarget", {20, 10}, {31, 17}},
    {"LargeSourceSmallTarget", {31, 17}, {20, 10}},
    {"TargetOneShorter", {500, 334}, {500, 333}},
    {"TargetOneNarrower", {500, 334}, {499, 334}},
    {"SourceOneShorter", {500, 333}, {500, 334}},
    {"SourceOneNarrower", {499, 334}, {500, 334}},
    {"TallSourceWideTarget", {7, 300}, {300, 7}},
};

GreyImage RandomImage(Size size, unsigned seed) {
  std::mt19937 random(seed);
  GreyImage image{size.width, size.height, {}};
  for (int k = 0; k < size.width * size.height; ++k) {
    image.levels.push_back(static_cast<std::uint8_t>(random() & 0xFF));
  }
  return image;
}

// The oracle models a target of the source's size. Outside the source every sample is white, so
// the source set into a white picture as large as both gives the same windows; its result, cut
// to the target's size, is the target's.
std::vector<TColor> ExpectedTarget(Pass pass, const GreyImage& source, Size target) {
  GreyImage white{std::max(source.width, target.width), std::max(source.height, target.height), {}};
  for (int y = 0; y < white.height; ++y) {
    for (int x = 0; x < white.width; ++x) {
      white.levels.push_back(x < source.width && y < source.height ? source.At(x, y) : 255);
    }
  }
  const std::vector<TColor> whole = oracle::Expected(pass, white, kFill);
  std::vector<TColor> cut;
  for (int y = 0; y < target.height; ++y) {
    for (int x = 0; x < target.width; ++x) {
      cut.push_back(whole[static_cast<std::size_t>(y) * static_cast<std::size_t>(white.width) +
                          static_cast<std::size_t>(x)]);
    }
  }
  return cut;
}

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

class PassPictureSizes : public ::testing::TestWithParam<std::tuple<Pass, int>> {};

TEST_P(PassPictureSizes, MatchTheOracleAndNotifyAtEveryPosition) {
  const auto [pass, k] = GetParam();
  const SizeCase& c = kSizes[k];
  const GreyImage image = RandomImage(c.source, 20261224u + static_cast<unsigned>(k));
  const auto source = testsupport::GreyPicture(image);
  const auto target = testsupport::FilledPicture(c.target.width, c.target.height, kFill);
  ChangeListener listener;
  target->SetListener(&listener);

  RunPass(pass, *source, *target);
  EXPECT_TRUE(testsupport::Holds(*target, ExpectedTarget(pass, image, c.target)));
  EXPECT_EQ(listener.ChangedCount(), 501u * 335u);
  EXPECT_EQ(listener.ChangingCount(), 501u * 335u);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Pass, int>>& info) {
  const char* passes[] = {"Horizontal", "Vertical", "Combined"};
  return std::string(passes[static_cast<int>(std::get<0>(info.param))]) + "_" +
         kSizes[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(
    SourceAndTargetSizes, PassPictureSizes,
    ::testing::Combine(::testing::Values(Pass::Horizontal, Pass::Vertical, Pass::Combined),
                       ::testing::Range(0, static_cast<int>(std::size(kSizes)))),
    CaseName);

}  // namespace
