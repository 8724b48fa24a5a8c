#pragma once

#include <memory>

#include "Color.h"
#include "TCanvas.h"

class TPicture;

// W x H pixels of 24-bit colour, held without loss, drawn on through its `Canvas`.
class TBitmap {
 public:
  static constexpr int kMaxSide = 16384;

  // Every pixel starts black. A side below 1 or above kMaxSide throws std::invalid_argument.
  TBitmap(int width, int height);
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return canvas_.width_; }
  int Height() const { return canvas_.height_; }

  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }

 private:
  friend class TPicture;
  void SetListener(ChangeListener* listener) {
    canvas_.listener_ = listener != nullptr ? listener : &unheard_;
  }

  std::unique_ptr<TColor[]> pixels_;
  TCanvas canvas_;
  // Hears the notices while no picture routes them elsewhere, so a write never tests for one.
  ChangeListener unheard_;
};
