#include "HeldPicture.h"

#include <memory>

#include "CellBlocks.h"
#include "PictureBlock.h"

namespace graphics {
namespace {

// Every one of `count` cells from `cells` set to `color`: on AVX2 eight cells to a store, four
// stores a step.
[[gnu::always_inline]] inline void FillCells(TColor* cells, std::size_t count, TColor color) {
#pragma GCC unroll 4
  for (std::size_t k = 0; k < count; ++k) cells[k] = color;
}

#ifdef EDGEMAPS_CELL_BLOCKS_AVX2
[[gnu::target("avx2")]] void Fill(TColor* cells, std::size_t count, TColor color) {
  FillCells(cells, count, color);
}

[[gnu::target("default")]]
#endif
void Fill(TColor* cells, std::size_t count, TColor color) {
  FillCells(cells, count, color);
}

}  // namespace

void HeldPicture::Load(std::span<const std::uint8_t> block) {
  const std::span<const std::uint8_t> image = PictureBlockImage(block);
  if (std::optional<OneColour> one = OneColourOfBmp(image)) {
    // The old graphic goes, with the notices of a new one.
    picture_.SetBitmap(nullptr);
    held_ = one;
  } else {
    picture_.SetBitmap(DecodeBmp(image));
    held_.reset();
  }
}

void HeldPicture::SetListener(ChangeListener* listener) {
  listener_ = listener;
  picture_.SetListener(listener);
}

void HeldPicture::MakeCells() const {
  auto bitmap = std::make_unique<TBitmap>(held_->width, held_->height);
  Fill(bitmap->Column(0),
       static_cast<std::size_t>(held_->width) * static_cast<std::size_t>(held_->height),
       held_->color);
  // The cells show what the picture showed already: the listener hears nothing of them.
  picture_.SetListener(nullptr);
  picture_.SetBitmap(std::move(bitmap));
  picture_.SetListener(listener_);
  held_.reset();
}

}  // namespace graphics
