/*
 * Handles clicks by painting Swatch's picture, and publishes the window's fields and handler by
 * name.
 */
#include "TestWindow.h"

#include <iterator>

void TTestWindow::FirstClick(TObject* sender) {
  lastSender = sender;
  // Picked before the count goes up: with three colours, the first click takes entry 0 and the
  // fourth takes entry 0 again.
  const TColor colour = kClickColours[static_cast<std::size_t>(clicks) % std::size(kClickColours)];
  ++clicks;
  TCanvas& canvas = Swatch->Picture().Bitmap().Canvas();
  for (int x = 0; x < kPictureWidth; ++x) {
    for (int y = 0; y < kPictureHeight; ++y) canvas.Pixels(x, y) = colour;
  }
}

const streaming::PublishedTable& TTestWindow::Published() {
  using streaming::Field;
  static const streaming::PublishedTable table{
      {Field("Swatch", &TTestWindow::Swatch), Field("Third", &TTestWindow::Third),
       Field("First", &TTestWindow::First), Field("Second", &TTestWindow::Second)},
      {streaming::Method("FirstClick", &TTestWindow::FirstClick)}};
  return table;
}
