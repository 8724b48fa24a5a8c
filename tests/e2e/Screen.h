#pragma once

#include <QImage>
#include <QPoint>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"

// What the end-to-end tests share: tools they need, and pictures found on a screen they read
// from outside the program.
namespace screen {

// Under CI=true a missing tool fails the test; elsewhere it skips it.
#define REQUIRE_TOOLS(...)                                                             \
  do {                                                                                 \
    const std::string missing = xharness::MissingTools({__VA_ARGS__});                 \
    if (!missing.empty()) {                                                            \
      const char* ci = std::getenv("CI");                                              \
      if (ci != nullptr && std::string(ci) == "true") FAIL() << "missing " << missing; \
      GTEST_SKIP() << "missing " << missing << ": run scripts/setup.sh";               \
    }                                                                                  \
  } while (false)

// A PNG's pixels as 32-bit RGB; a null image when `png` is no PNG.
QImage Decoded(const std::string& png);

// Where the top-left corner of `picture` (row 0 first, `width` a row) shows whole and exact in
// `shot`, if it does anywhere.
std::optional<QPoint> Find(const QImage& shot, const std::vector<TColor>& picture, int width);

}  // namespace screen
