#pragma once

#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>
#include <array>

// The baseline for the benchmarks: a plain toolkit window of the same content as the program's
// (four 500 x 334 pictures, three buttons, in a frameless scroll area, at the same place and size),
// with none of the platform layer, as a user's smallest program would make it: the scroll area is
// the window, with no layout and no font of its own. Its pictures are made the cheapest way the
// toolkit offers: images over raw pixels built into it, in the toolkit's own format, painted with
// no copy. Its third button shows a picture, made at the first click and kept, in the fourth view.
class BareWindow {
 public:
  BareWindow();

  QWidget& Window() { return window_; }
  QScrollArea& Scroll() { return window_; }
  QWidget& View(int k);
  QPushButton& Button(int k) { return *buttons_[static_cast<std::size_t>(k)]; }
  // Makes the third button's picture now, if no click has made it yet: a harness that counts
  // what the toolkit alone spends on a first click leaves the window's own work out so.
  void MakeResult();

 private:
  class PictureView;
  QScrollArea window_;
  std::array<PictureView*, 4> views_{};
  std::array<QPushButton*, 3> buttons_{};
  QImage result_;
};
