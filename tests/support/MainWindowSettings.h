#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/graphics/Color.h"
#include "platform/graphics/PixelRect.h"

// The main window as ui/Unit1.form sets it up, in one table for the tests, the benchmarks and
// the screenshot script; Unit1Definition.EmbeddedDefinitionHoldsEverySettingOfTheWindow pins the
// definition to it.
namespace mainwindow {

struct ViewSetting {
  const char* name;
  PixelRect box;
  const char* picture;  // the picture block it starts with
  TColor fill;          // the colour of that picture; CLR_INVALID for the photograph
};

struct ButtonSetting {
  const char* name;
  PixelRect box;
  const char* caption;
  int tabOrder;
  const char* handler;
  const char* view;  // the view its handler draws into
};

inline constexpr PixelRect kFrame{192, 114, 696, 480};
inline constexpr const char* kCaption = "Form1";
// The font of the window and its buttons: a family, and the characters' height in pixels.
inline constexpr const char* kFontName = "MS Sans Serif";
inline constexpr int kFontPixels = 11;
// The width of the scroll bars, as the toolkit's style draws them; the window shows the client
// area less these at the right and the bottom (pinned by the window tests).
inline constexpr int kScrollBarExtent = 14;
inline constexpr int kPictureWidth = 500;
inline constexpr int kPictureHeight = 334;

inline constexpr ViewSetting kViews[] = {
    {"Image1", {8, 0, 500, 334}, "photograph", CLR_INVALID},
    {"Image2", {8, 336, 500, 334}, "fill_navy", RGB(0, 64, 128)},
    {"Image3", {520, 0, 500, 334}, "fill_brown", RGB(128, 64, 0)},
    {"Image4", {520, 336, 500, 334}, "fill_cream", RGB(255, 255, 128)}};

inline constexpr ButtonSetting kButtons[] = {
    {"Button1", {72, 680, 121, 25}, "Button1", 0, "Button1Click", "Image2"},
    {"Button2", {448, 680, 113, 25}, "Button2", 1, "Button2Click", "Image3"},
    {"Button3", {800, 680, 97, 25}, "Button3", 2, "Button3Click", "Image4"}};

// The client area's size: to the right-most and the bottom-most edge of any control.
constexpr PixelRect ClientExtent() {
  PixelRect extent{0, 0, 0, 0};
  const auto reach = [&](const PixelRect& b) {
    extent.width = std::max(extent.width, b.left + b.width);
    extent.height = std::max(extent.height, b.top + b.height);
  };
  for (const ViewSetting& v : kViews) reach(v.box);
  for (const ButtonSetting& b : kButtons) reach(b.box);
  return extent;
}

// The setting of the view of that name; throws std::invalid_argument for another name.
constexpr const ViewSetting& View(std::string_view name) {
  for (const ViewSetting& v : kViews) {
    if (name == v.name) return v;
  }
  throw std::invalid_argument("no view named " + std::string(name));
}

}  // namespace mainwindow
