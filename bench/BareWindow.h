#pragma once

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>
#include <array>
#include <memory>

// The baseline for the benchmarks: a plain toolkit window of the same content as the program's
// (four 500 x 334 pictures decoded from the same picture blocks, three buttons, in a scroll area,
// at the same place and size), with none of the platform layer. Its third button shows a
// picture made in advance in the fourth view.
class BareWindow {
 public:
  BareWindow();

  QWidget& Window() { return window_; }
  QScrollArea& Scroll() { return *scroll_; }
  QLabel& View(int k) { return *views_[static_cast<std::size_t>(k)]; }
  QPushButton& Button(int k) { return *buttons_[static_cast<std::size_t>(k)]; }

 private:
  QWidget window_;
  QScrollArea* scroll_;
  std::array<QLabel*, 4> views_{};
  std::array<QPushButton*, 3> buttons_{};
  QImage result_;
};
