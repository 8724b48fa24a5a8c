/*
 * Builds pictures for tests and compares their pixels with expected colours. Pixels travel as flat
 * vectors, row 0 first, so index k is column k % width of row k / width; reading, enlarging and
 * comparing all rely on that order. Checking a picture takes a snapshot of it and compares the two
 * vectors.
 */
#include "Pictures.h"

#include <cstdio>
#include <string>

#include "edge/PixelAccess.h"

namespace testsupport {
namespace {

std::string Hex(TColor color) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", color);
  return text;
}

}  // namespace

std::unique_ptr<TPicture> FilledPicture(int width, int height, TColor color) {
  auto picture = std::make_unique<TPicture>(std::make_unique<TBitmap>(width, height));
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) edge::WritePixel(*picture, x, y, color);
  }
  return picture;
}

std::unique_ptr<TPicture> GreyPicture(const GreyImage& image) {
  return std::make_unique<TPicture>(pictures::ToBitmap(image));
}

const GreyImage& Photograph() {
  // The file is read at the first call and later calls share the result; if reading throws, the
  // next call tries again.
  static const GreyImage photograph = pictures::ReadPgm(EDGEMAPS_PHOTOGRAPH);
  return photograph;
}

std::vector<TColor> Snapshot(const TPicture& picture) {
  const int width = picture.Bitmap().Width();
  const int height = picture.Bitmap().Height();
  std::vector<TColor> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(edge::ReadPixel(picture, x, y));
  }
  return pixels;
}

std::vector<TColor> Enlarged(const std::vector<TColor>& pixels, int width, int factor) {
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t f = static_cast<std::size_t>(factor);
  std::vector<TColor> out;
  out.reserve(pixels.size() * f * f);
  // Whole rows times the factor, so width must not be zero. With width 2, factor 3 and 4 pixels,
  // the result is 6 by 6, and its pixel (4, 5) comes from index 5 / 3 * 2 + 4 / 3 = 3.
  for (std::size_t y = 0; y < pixels.size() / w * f; ++y) {
    for (std::size_t x = 0; x < w * f; ++x) out.push_back(pixels[y / f * w + x / f]);
  }
  return out;
}

::testing::AssertionResult Holds(const TPicture& picture, const std::vector<TColor>& expected) {
  return SamePixels(Snapshot(picture), expected, picture.Bitmap().Width());
}

::testing::AssertionResult SamePixels(const std::vector<TColor>& found,
                                      const std::vector<TColor>& expected, int width) {
  // Equal sizes are settled first because the loop below indexes both vectors by the same k.
  if (found.size() != expected.size()) {
    return ::testing::AssertionFailure()
           << "picture holds " << found.size() << " pixels, expected " << expected.size();
  }
  std::size_t differing = 0;
  std::size_t first = 0;
  for (std::size_t k = 0; k < found.size(); ++k) {
    // The count goes up only on a mismatch, and its old value is 0 only at the first one, so later
    // mismatches leave that index alone.
    if (found[k] != expected[k] && differing++ == 0) first = k;
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  const std::size_t w = static_cast<std::size_t>(width);
  return ::testing::AssertionFailure()
         << differing << " pixels differ; the first at (" << first % w << ", " << first / w
         << "): expected " << Hex(expected[first]) << ", found " << Hex(found[first]);
}

}  // namespace testsupport
