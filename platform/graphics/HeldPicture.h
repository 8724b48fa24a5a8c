#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "BmpCodec.h"
#include "ChangeListener.h"
#include "TPicture.h"

// A picture loaded from a picture block, where a one-colour image is held as its colour and size
// and gets its cells only when something first asks for the picture itself: a view of a fill that
// nothing has written to costs no memory for its pixels. Every read and write goes through
// Picture(), which makes the cells first, so none can tell the two apart; the passes' per-pixel
// chain (picture -> bitmap -> canvas) holds no test for it.
namespace graphics {

class HeldPicture {
 public:
  HeldPicture() = default;
  HeldPicture(const HeldPicture&) = delete;
  HeldPicture& operator=(const HeldPicture&) = delete;

  // The picture, with its cells made first if it was held as a colour. Making them is no change:
  // no notice.
  TPicture& Picture() {
    if (held_) MakeCells();
    return picture_;
  }
  const TPicture& Picture() const {
    if (held_) MakeCells();
    return picture_;
  }

  // The colour and size held in place of cells; nothing once the cells exist or when there is no
  // one-colour image. For a view, which paints the colour without making cells.
  const std::optional<OneColour>& HeldColour() const { return held_; }

  // Gives the picture the graphic in `block`, with the notices of TPicture::SetBitmap. A fault
  // throws GraphicError and leaves the picture as it was.
  void Load(std::span<const std::uint8_t> block);

  // Where the picture's notices go (TPicture::SetListener).
  void SetListener(ChangeListener* listener);

 private:
  void MakeCells() const;

  mutable TPicture picture_;
  mutable std::optional<OneColour> held_;
  ChangeListener* listener_ = nullptr;
};

}  // namespace graphics
