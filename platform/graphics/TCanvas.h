#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "ChangeListener.h"
#include "Color.h"

class TBitmap;

// The drawing surface of one bitmap: reads and writes its pixels through `Pixels`.
// Reading outside the bitmap answers CLR_INVALID; writing outside changes nothing; every write,
// inside or outside, raises the changing and changed notices. A write never paints.
class TCanvas {
 public:
  class PixelRef {
   public:
    operator TColor() const { return canvas_.Read(x_, y_); }
    PixelRef& operator=(TColor color) {
      canvas_.Write(x_, y_, color);
      return *this;
    }

   private:
    friend class TCanvas;
    PixelRef(TCanvas& canvas, int x, int y) : canvas_(canvas), x_(x), y_(y) {}
    TCanvas& canvas_;
    int x_;
    int y_;
  };

  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TColor Pixels(int x, int y) const { return Read(x, y); }
  PixelRef Pixels(int x, int y) { return PixelRef(*this, x, y); }

 private:
  friend class TBitmap;
  TCanvas(TColor* pixels, std::uint16_t width, std::uint16_t height)
      : pixels_(pixels), width_(width), height_(height) {}

  // Both tests always run (no short circuit), so that no load of a side is conditional.
  bool Contains(int x, int y) const {
    return (static_cast<unsigned>(x) < width_) & (static_cast<unsigned>(y) < height_);
  }

  // The cells lie column by column, the order in which a pass sweeps, with a frame of one
  // CLR_INVALID cell around the picture. Every coordinate outside maps to a frame cell, so a read
  // is one load with no branch.
  std::size_t Cell(int x, int y) const {
    const unsigned column = std::min(static_cast<unsigned>(x) + 1u, width_ + 1u);
    const unsigned row = std::min(static_cast<unsigned>(y) + 1u, height_ + 1u);
    return static_cast<std::size_t>(column) * (height_ + 2u) + row;
  }
  // The cell of a point inside the picture, no clamping needed. Unsigned, so that working it out
  // for a point outside (to be discarded) is harmless.
  std::size_t InsideCell(int x, int y) const {
    return (static_cast<std::size_t>(x) + 1u) * (height_ + 2u) + (static_cast<std::size_t>(y) + 1u);
  }
  // One cell past the framed grid: where writes outside the picture go, never read.
  std::size_t DropCell() const { return static_cast<std::size_t>(width_ + 2u) * (height_ + 2u); }

  TColor Read(int x, int y) const { return pixels_[Cell(x, y)]; }

  void Write(int x, int y, TColor color) {
    listener_->Changing();
    // Both cells are worked out before the choice: the write is then one store with no branch.
    const std::size_t inside = InsideCell(x, y);
    const std::size_t outside = DropCell();
    pixels_[Contains(x, y) ? inside : outside] = ColorToRGB(color);
    listener_->Changed();
  }

  TColor* pixels_;
  // 16-bit sides (a bitmap is at most 16384 on a side): no pixel or counter store can alias them,
  // so the compiler may keep them in registers through a pass.
  std::uint16_t width_;
  std::uint16_t height_;
  // Where the owning picture routes this bitmap's notices; never null.
  ChangeListener* listener_ = nullptr;
};
