/*
 * Reads a binary PGM file into grey levels and paints such levels into a bitmap. The whole file is
 * loaded first, then one offset moves through the header, and what remains must be exactly the
 * pixels. Every refusal goes through one helper that throws with the path in front.
 */
#include "GreyImage.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pictures {
namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw std::runtime_error(path + ": " + what);
}

// Skips white space and '#' comments, then reads a decimal number of the header.
int HeaderNumber(const std::string& path, const std::string& bytes, std::size_t& at,
                 const char* field) {
  while (at < bytes.size()) {
    if (bytes[at] == '#') {
      while (at < bytes.size() && bytes[at] != '\n') ++at;
    } else if (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n') {
      ++at;
    } else {
      break;
    }
  }
  long value = 0;
  const std::size_t start = at;
  // The limit is tested before each digit, so value never passes 10,000,009 and cannot overflow a
  // long, however many digits the file holds.
  while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && value <= 1'000'000) {
    value = value * 10 + (bytes[at++] - '0');
  }
  if (at == start || value > 1'000'000) Fail(path, std::string("bad PGM ") + field);
  return static_cast<int>(value);
}

}  // namespace

GreyImage ReadPgm(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) Fail(path, "cannot open");
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (bytes.compare(0, 2, "P5") != 0) Fail(path, "not a binary PGM (no P5 magic)");

  std::size_t at = 2;
  GreyImage image;
  // The three calls share `at`, so their order must be the header's: width, height, maximum value.
  image.width = HeaderNumber(path, bytes, at, "width");
  image.height = HeaderNumber(path, bytes, at, "height");
  if (HeaderNumber(path, bytes, at, "maximum value") != 255) Fail(path, "maximum value is not 255");
  if (at >= bytes.size()) Fail(path, "no pixel data");
  // Skip no more than one: a first pixel of 10 or 32 looks like white space too.
  ++at;  // the single white-space byte that ends the header

  // Widened before multiplying, since two sides of 1,000,000 would overflow an int.
  const std::size_t count =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  // At() indexes without a check, so levels must hold exactly width * height bytes.
  if (bytes.size() - at != count) {
    Fail(path, "holds " + std::to_string(bytes.size() - at) + " pixel bytes, expected " +
                   std::to_string(count));
  }
  image.levels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  return image;
}

std::unique_ptr<TBitmap> ToBitmap(const GreyImage& image) {
  auto bitmap = std::make_unique<TBitmap>(image.width, image.height);
  TCanvas& canvas = bitmap->Canvas();
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const unsigned level = image.At(x, y);
      canvas.Pixels(x, y) = RGB(level, level, level);
    }
  }
  return bitmap;
}

}  // namespace pictures
