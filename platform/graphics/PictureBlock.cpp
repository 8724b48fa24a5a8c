/*
 * Turns a bitmap into a stored block and back. Writing encodes the image first, since its length
 * goes ahead of it. Reading checks the header and hands the image bytes to the decoder, whose
 * bitmap then goes to the picture.
 */
#include "PictureBlock.h"

#include <string>
#include <string_view>

#include "BmpCodec.h"
#include "ByteIo.h"
#include "GraphicError.h"

namespace graphics {
namespace {

constexpr std::string_view kBitmapClass = "TBitmap";

// A class name fit for a message: anything but printable ASCII shown as \xNN.
std::string Printable(std::span<const std::uint8_t> name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t c : name) {
    // A backslash is escaped too, as \x5C, so one in the output always starts an escape.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> WritePictureBlock(const TBitmap& bitmap) {
  const std::vector<std::uint8_t> image = EncodeBmp(bitmap);
  std::vector<std::uint8_t> block;
  block.reserve(1 + kBitmapClass.size() + 4 + image.size());
  block.push_back(static_cast<std::uint8_t>(kBitmapClass.size()));
  block.insert(block.end(), kBitmapClass.begin(), kBitmapClass.end());
  AppendU32(block, static_cast<std::uint32_t>(image.size()));
  block.insert(block.end(), image.begin(), image.end());
  return block;
}

std::span<const std::uint8_t> PictureBlockImage(std::span<const std::uint8_t> block) {
  if (block.empty()) throw GraphicError("picture block is empty");
  const std::size_t nameLength = block[0];
  // At most 1 + 255 + 4 = 260, so the sum cannot wrap. Past this test, the name and the length
  // both lie inside the block.
  if (block.size() < 1 + nameLength + 4) {
    throw GraphicError("picture block is truncated: " + std::to_string(block.size()) +
                       " bytes, too short for a class name of " + std::to_string(nameLength) +
                       " characters and an image length");
  }
  const auto name = block.subspan(1, nameLength);
  if (std::string_view(reinterpret_cast<const char*>(name.data()), name.size()) != kBitmapClass) {
    throw GraphicError("picture block holds an unknown graphic class '" + Printable(name) + "'");
  }
  const std::uint32_t imageLength = ReadU32(block, 1 + nameLength);
  const auto image = block.subspan(1 + nameLength + 4);
  // Bytes left over are refused as well as bytes lacking. For "TBitmap" the image starts at 1 + 7
  // + 4 = 12, so a 112-byte block must say 100.
  if (image.size() != imageLength) {
    throw GraphicError("picture block says its image is " + std::to_string(imageLength) +
                       " bytes, but " + std::to_string(image.size()) + " follow");
  }
  // A view into the caller's block, not a copy: it is good only while those bytes live.
  return image;
}

void LoadPictureBlock(std::span<const std::uint8_t> block, TPicture& picture) {
  // Checking and decoding finish before SetBitmap is entered, so a throw from either leaves the
  // old graphic in place.
  picture.SetBitmap(DecodeBmp(PictureBlockImage(block)));
}

}  // namespace graphics
