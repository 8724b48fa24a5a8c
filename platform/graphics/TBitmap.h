#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

#include "Color.h"
#include "TCanvas.h"

class TPicture;

// W x H pixels of 24-bit colour, held without loss, drawn on through its `Canvas`.
class TBitmap {
 public:
  static constexpr int kMaxSide = TCanvas::kMaxSide;

  // Every pixel starts black. A side below 1 or above kMaxSide throws std::invalid_argument.
  TBitmap(int width, int height);
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return canvas_.width_; }
  int Height() const { return canvas_.height_; }

  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }

  // The Height() cells of column x (0 <= x < Width()), top first: for the platform's own bulk
  // work of decoding and showing a picture. Column(x) is Column(0) + x * ColumnStride(); between
  // one column's last cell and the next one's first lies the margin (TCanvas::kMarginRows), which
  // is never written. The passes go through Pixels.
  std::ptrdiff_t ColumnStride() const { return canvas_.Stride(); }
  TColor* Column(int x) { return canvas_.cells_ + x * ColumnStride(); }
  const TColor* Column(int x) const { return canvas_.cells_ + x * ColumnStride(); }

 private:
  friend class TPicture;
  void SetListener(ChangeListener* listener) {
    canvas_.listener_ = listener != nullptr ? listener : &unheard_;
  }

  struct Free {
    void operator()(TColor* cells) const { std::free(cells); }
  };
  std::unique_ptr<TColor, Free> allocation_;
  TCanvas canvas_;
  // Hears the notices while no picture routes them elsewhere, so a write never tests for one.
  ChangeListener unheard_;
};
