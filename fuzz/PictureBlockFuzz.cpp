// Any bytes given to the picture block reader either load or throw GraphicError.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/graphics/GraphicError.h"
#include "platform/graphics/PictureBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TPicture picture;
  try {
    graphics::LoadPictureBlock(std::span<const std::uint8_t>(data, size), picture);
  } catch (const GraphicError&) {
  }
  return 0;
}
