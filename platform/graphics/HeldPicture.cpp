#include "HeldPicture.h"

#include <memory>

#include "CellBlocks.h"
#include "PictureBlock.h"

namespace graphics {
namespace {

// Every column's cells set to `color`, the margins below them left as they are: on AVX2 eight
// cells to a store, four stores a step.
[[gnu::always_inline]] inline void FillColumns(TBitmap& bitmap, TColor color) {
  for (int x = 0; x < bitmap.Width(); ++x) {
    TColor* column = bitmap.Column(x);
#pragma GCC unroll 4
    for (int y = 0; y < bitmap.Height(); ++y) column[y] = color;
  }
}

#ifdef EDGEMAPS_CELL_BLOCKS_AVX2
[[gnu::target("avx2")]] void Fill(TBitmap& bitmap, TColor color) {
  FillColumns(bitmap, color);
}

[[gnu::target("default")]]
#endif
void Fill(TBitmap& bitmap, TColor color) {
  FillColumns(bitmap, color);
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
  Fill(*bitmap, held_->color);
  // The cells show what the picture showed already: the listener hears nothing of them.
  picture_.SetListener(nullptr);
  picture_.SetBitmap(std::move(bitmap));
  picture_.SetListener(listener_);
  held_.reset();
}

}  // namespace graphics
