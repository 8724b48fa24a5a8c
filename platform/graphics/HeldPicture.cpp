#include "HeldPicture.h"

#include <algorithm>
#include <memory>

#include "PictureBlock.h"

namespace graphics {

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
  std::fill_n(bitmap->Column(0),
              static_cast<std::size_t>(held_->width) * static_cast<std::size_t>(held_->height),
              held_->color);
  // The cells show what the picture showed already: the listener hears nothing of them.
  picture_.SetListener(nullptr);
  picture_.SetBitmap(std::move(bitmap));
  picture_.SetListener(listener_);
  held_.reset();
}

}  // namespace graphics
