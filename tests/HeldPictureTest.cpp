// A one-colour picture held as its colour and size until its cells are first needed: every path
// that reads or writes a picture gives and does the same on it, with the same notices, as on the
// same block loaded into cells at once, whether that path is the first to ask for the picture or
// comes after.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "edge/GradientPasses.h"
#include "edge/PixelAccess.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/HeldPicture.h"
#include "platform/graphics/OpaqueRows.h"
#include "platform/graphics/PictureBlock.h"
#include "support/Pictures.h"

namespace {

constexpr int kWidth = 7, kHeight = 5;
constexpr TColor kColour = RGB(12, 34, 56);

std::vector<std::uint8_t> BlockOf(const TPicture& picture) {
  return graphics::WritePictureBlock(picture.Bitmap());
}

std::vector<std::uint8_t> FillBlock() {
  return BlockOf(*testsupport::FilledPicture(kWidth, kHeight, kColour));
}

// Not one colour: one pixel differs.
std::vector<std::uint8_t> MixedBlock() {
  auto picture = testsupport::FilledPicture(kWidth, kHeight, kColour);
  edge::WritePixel(*picture, 3, 2, RGB(1, 2, 3));
  return BlockOf(*picture);
}

// A source for the passes that gives the fill's neighbours edges to find.
std::unique_ptr<TPicture> Ramp() {
  auto picture = std::make_unique<TPicture>(std::make_unique<TBitmap>(kWidth + 2, kHeight + 2));
  for (int x = 0; x < kWidth + 2; ++x) {
    for (int y = 0; y < kHeight + 2; ++y) edge::WritePixel(*picture, x, y, RGB(x * 30, y * 9, 7));
  }
  return picture;
}

// What a path saw and left: everything it read, then every pixel of the picture.
using Seen = std::vector<std::uint32_t>;

void AppendPixels(Seen& seen, const TPicture& picture) {
  const std::vector<TColor> pixels = testsupport::Snapshot(picture);
  seen.insert(seen.end(), pixels.begin(), pixels.end());
}

struct Path {
  const char* name;
  std::function<Seen(TPicture&)> run;
};

const Path kPaths[] = {
    {"Pixels read, inside and around",
     [](TPicture& p) {
       Seen seen;
       for (int x = -1; x <= kWidth; ++x) {
         for (int y = -1; y <= kHeight; ++y) seen.push_back(edge::ReadPixel(p, x, y));
       }
       return seen;
     }},
    {"Pixels read through a const picture",
     [](TPicture& p) {
       const TPicture& shown = p;
       return Seen{shown.Bitmap().Canvas().Pixels(0, 0), shown.Bitmap().Canvas().Pixels(6, 4),
                   static_cast<std::uint32_t>(shown.Bitmap().Width()),
                   static_cast<std::uint32_t>(shown.Bitmap().Height())};
     }},
    {"Pixels written, inside and outside",
     [](TPicture& p) {
       p.Bitmap().Canvas().Pixels(1, 1) = RGB(200, 100, 50);
       edge::WritePixel(p, kWidth - 1, kHeight - 1, RGB(9, 8, 7));
       edge::WritePixel(p, -1, 0, RGB(1, 1, 1));
       edge::WritePixel(p, kWidth, kHeight, RGB(1, 1, 1));
       Seen seen;
       AppendPixels(seen, p);
       return seen;
     }},
    {"inside reads and writes",
     [](TPicture& p) {
       Seen seen;
       auto reads = edge::ReadsInside(p, {0, 0, kWidth, kHeight});
       auto writes = edge::WritesInside(p, {2, 1, 3, 2});
       seen.push_back(reads.has_value() && writes.has_value());
       if (reads && writes) {
         seen.push_back(reads->Pixels(6, 4));
         writes->Pixels(3, 2, RGB(40, 50, 60));
       }
       AppendPixels(seen, p);
       return seen;
     }},
    {"the columns, the platform's bulk path",
     [](TPicture& p) {
       const TBitmap& bitmap = p.Bitmap();
       Seen seen;
       for (int x = 0; x < kWidth; ++x)
         seen.insert(seen.end(), bitmap.Column(x), bitmap.Column(x) + kHeight);
       return seen;
     }},
    {"the view's copy into rows",
     [](TPicture& p) {
       Seen rows(kWidth * kHeight);
       graphics::CopyOpaqueRows(p.Bitmap(), {0, 0, kWidth, kHeight}, rows.data(), kWidth);
       return rows;
     }},
    {"the encode",
     [](TPicture& p) {
       const std::vector<std::uint8_t> block = BlockOf(p);
       return Seen(block.begin(), block.end());
     }},
    {"a pass into it",
     [](TPicture& p) {
       edge::CombinedPass(*Ramp(), p);
       Seen seen;
       AppendPixels(seen, p);
       return seen;
     }},
    {"a pass from it",
     [](TPicture& p) {
       auto target = testsupport::FilledPicture(kWidth, kHeight, RGB(5, 5, 5));
       edge::HorizontalPass(p, *target);
       Seen seen;
       AppendPixels(seen, *target);
       return seen;
     }},
};

// A picture loaded at once into cells, the way every picture was, heard by its own listener.
struct CelledAtOnce {
  explicit CelledAtOnce(const std::vector<std::uint8_t>& block) {
    picture.SetListener(&heard);
    graphics::LoadPictureBlock(block, picture);
  }
  TPicture picture;
  ChangeListener heard;
};

struct Held {
  explicit Held(const std::vector<std::uint8_t>& block) {
    picture.SetListener(&heard);
    picture.Load(block);
  }
  graphics::HeldPicture picture;
  ChangeListener heard;
};

::testing::AssertionResult SameNotices(const ChangeListener& found,
                                       const ChangeListener& expected) {
  if (found.ChangingCount() == expected.ChangingCount() &&
      found.ChangedCount() == expected.ChangedCount() && found.Dirty() == expected.Dirty()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "notices " << found.ChangingCount() << " changing, " << found.ChangedCount()
         << " changed, dirty " << found.Dirty() << "; expected " << expected.ChangingCount() << ", "
         << expected.ChangedCount() << ", " << expected.Dirty();
}

TEST(HeldPicture, EveryPathGivesAndDoesTheSameBeforeAndAfterTheCellsExist) {
  const std::pair<const char*, std::vector<std::uint8_t>> blocks[] = {{"fill", FillBlock()},
                                                                      {"mixed", MixedBlock()}};
  for (const auto& [blockName, block] : blocks) {
    for (const Path& path : kPaths) {
      SCOPED_TRACE(std::string(blockName) + ", " + path.name);
      CelledAtOnce expected(block);
      Held held(block);
      ASSERT_TRUE(SameNotices(held.heard, expected.heard)) << "after the load";
      // The first run asks for the picture first; the second finds its cells.
      for (const char* run : {"first run", "second run"}) {
        EXPECT_EQ(path.run(held.picture.Picture()), path.run(expected.picture)) << run;
        EXPECT_TRUE(SameNotices(held.heard, expected.heard)) << run;
        expected.heard.MarkClean();
        held.heard.MarkClean();
      }
    }
  }
}

TEST(HeldPicture, HoldsAOneColourImageAsItsColourUntilThePictureIsAskedFor) {
  Held fill(FillBlock());
  ASSERT_TRUE(fill.picture.HeldColour().has_value());
  EXPECT_EQ(fill.picture.HeldColour()->color, kColour);
  EXPECT_EQ(fill.picture.HeldColour()->width, kWidth);
  EXPECT_EQ(fill.picture.HeldColour()->height, kHeight);
  const graphics::HeldPicture& shown = fill.picture;
  EXPECT_TRUE(shown.Picture().HasBitmap());
  EXPECT_FALSE(fill.picture.HeldColour().has_value()) << "the cells now hold the colour";

  Held mixed(MixedBlock());
  EXPECT_FALSE(mixed.picture.HeldColour().has_value());
}

// The listener set while the colour was held hears the writes made once the cells exist.
TEST(HeldPicture, ThePicturesListenerHearsWritesAfterTheCellsAreMade) {
  graphics::HeldPicture picture;
  picture.Load(FillBlock());
  ChangeListener heard;
  picture.SetListener(&heard);
  edge::WritePixel(picture.Picture(), 0, 0, RGB(1, 2, 3));
  EXPECT_EQ(heard.ChangingCount(), 1u);
  EXPECT_EQ(heard.ChangedCount(), 1u);
}

TEST(HeldPicture, ALoadReplacesEitherFormAndABrokenBlockLeavesThePictureAsItWas) {
  std::vector<std::uint8_t> broken = FillBlock();
  broken.pop_back();
  const std::vector<std::uint8_t> fill = FillBlock(), mixed = MixedBlock();
  const struct {
    const char* name;
    const std::vector<std::uint8_t>& first;
    const std::vector<std::uint8_t>& second;
  } cases[] = {
      {"fill over mixed", mixed, fill},     {"mixed over fill", fill, mixed},
      {"fill over fill", fill, fill},       {"broken over fill", fill, broken},
      {"broken over mixed", mixed, broken},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CelledAtOnce expected(c.first);
    Held held(c.first);
    bool refused = false;
    try {
      graphics::LoadPictureBlock(c.second, expected.picture);
    } catch (const GraphicError&) {
      refused = true;
    }
    bool heldRefused = false;
    try {
      held.picture.Load(c.second);
    } catch (const GraphicError&) {
      heldRefused = true;
    }
    EXPECT_EQ(heldRefused, refused);
    EXPECT_TRUE(SameNotices(held.heard, expected.heard));
    EXPECT_EQ(testsupport::Snapshot(held.picture.Picture()),
              testsupport::Snapshot(expected.picture));
  }
}

// What the allocator has handed out, mapped and not.
std::size_t BytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// A large fill takes no memory for its cells until they are asked for. Skipped where the allocator
// does not count (a sanitizer's own allocator).
TEST(HeldPicture, AFillTakesNoMemoryForItsCellsUntilTheyAreAskedFor) {
  constexpr int kSide = 2000;
  constexpr std::size_t kCells = std::size_t{kSide} * kSide * sizeof(TColor);
  TBitmap filled(kSide, kSide);
  for (int x = 0; x < kSide; ++x) std::fill_n(filled.Column(x), kSide, kColour);
  const std::vector<std::uint8_t> block = graphics::WritePictureBlock(filled);
  {
    const std::size_t before = BytesInUse();
    // Through a pointer the compiler cannot see through, or it drops the allocation.
    void* (*volatile allocate)(std::size_t) = std::malloc;
    void* probe = allocate(kCells);
    const bool counted = BytesInUse() >= before + kCells;
    std::free(probe);
    if (!counted) GTEST_SKIP() << "the allocator does not count what it hands out";
  }
  graphics::HeldPicture picture;
  const std::size_t beforeLoad = BytesInUse();
  picture.Load(block);
  EXPECT_LT(BytesInUse(), beforeLoad + kCells / 16) << "the load made cells";
  picture.Picture();
  EXPECT_GE(BytesInUse(), beforeLoad + kCells) << "the cells were not made when asked for";
}

}  // namespace
