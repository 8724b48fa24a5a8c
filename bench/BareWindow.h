#pragma once

#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>
#include <array>

// The baseline for the benchmarks: a plain toolkit window of the same content as the program's
// (four 500 x 334 pictures, three buttons, in a frameless scroll area, at the same place and size),
// with none of the platform layer. Its pictures are made the cheapest way the toolkit offers:
// images over raw pixels built into it, in the toolkit's own format, painted with no copy. Its
// third button shows a picture made in advance in the fourth view.
class BareWindow {
 public:
  BareWindow();

  QWidget& Window() { return window_; }
  QScrollArea& Scroll() { return *scroll_; }
  QWidget& View(int k);
  QPushButton& Button(int k) { return *buttons_[static_cast<std::size_t>(k)]; }

 private:
  class PictureView;
  QWidget window_;
  QScrollArea* scroll_;
  std::array<PictureView*, 4> views_{};
  std::array<QPushButton*, 3> buttons_{};
  QImage result_;
};
