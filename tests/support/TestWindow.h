#pragma once

#include "platform/controls/TButton.h"
#include "platform/controls/TForm.h"
#include "platform/controls/TImage.h"
#include "platform/graphics/Color.h"
#include "platform/streaming/PublishedTable.h"

// A small window for the controls' own tests, built from a stored definition of its own,
// TestWindow.form, which the build checks and embeds as constant data, as it does the main
// window's. Its settings are unlike the toolkit's defaults and unlike the main window's: buttons
// created in the reverse of their tab order (a Tab cycle in creation order runs the other way
// round), a window colour given as a number, an installed font other than the default one and a
// font colour, an image declared smaller than its picture that takes the picture's size, and a
// handler that shows something else on each click.
class TTestWindow : public TForm {
 public:
  static constexpr const char* kClassName = "TTestWindow";

  // What the definition sets (TestWindow.form says the same in its own words).
  static constexpr TColor kColor = RGB(51, 102, 153);
  static constexpr TColor kFontColor = RGB(0, 128, 0);
  static constexpr const char* kFontName = "DejaVu Serif";
  static constexpr int kFontPixels = 15;
  static constexpr int kPictureWidth = 40;  // the picture's; the definition declares 20 x 10
  static constexpr int kPictureHeight = 30;
  // What Swatch shows at first (the build's test_swatch): each pixel's colour from its place.
  static TColor StartColour(int x, int y) { return RGB(6 * x, 8 * y, 77); }
  // What each click of First fills Swatch with, in turn.
  static constexpr TColor kClickColours[] = {RGB(200, 30, 10), RGB(10, 40, 220), RGB(250, 250, 0)};

  TImage* Swatch = nullptr;
  // Created in this order, the reverse of the tab order.
  TButton* Third = nullptr;
  TButton* Second = nullptr;
  TButton* First = nullptr;

  void FirstClick(TObject* sender);
  int clicks = 0;
  TObject* lastSender = nullptr;

  static const streaming::PublishedTable& Published();
};
