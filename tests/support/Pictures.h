#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pictures/GreyImage.h"
#include "platform/graphics/TPicture.h"

namespace testsupport {

std::unique_ptr<TPicture> FilledPicture(int width, int height, TColor color);
std::unique_ptr<TPicture> GreyPicture(const GreyImage& image);

// The photograph from pictures/, read once.
const GreyImage& Photograph();

// Every pixel, row 0 first, as ReadPixel gives it.
std::vector<TColor> Snapshot(const TPicture& picture);

// `pixels` (row 0 first, `width` a row) with each pixel made a `factor` x `factor` block.
std::vector<TColor> Enlarged(const std::vector<TColor>& pixels, int width, int factor);

// Succeeds when `found` equals `expected` (both row 0 first, `width` pixels a row); otherwise
// names the first differing pixel, the colours expected and found, and how many pixels differ.
::testing::AssertionResult SamePixels(const std::vector<TColor>& found,
                                      const std::vector<TColor>& expected, int width);

// SamePixels for what `picture` holds.
::testing::AssertionResult Holds(const TPicture& picture, const std::vector<TColor>& expected);

}  // namespace testsupport
