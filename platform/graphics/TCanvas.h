#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "ChangeListener.h"
#include "Color.h"
#include "PixelRect.h"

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

  // A bitmap is at most this many pixels on a side.
  static constexpr int kMaxSide = 16384;

  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TColor Pixels(int x, int y) const { return Read(x, y); }
  PixelRef Pixels(int x, int y) { return PixelRef(*this, x, y); }

  // Below each column of cells lie this many more, the margin, which hold CLR_INVALID for as long
  // as the bitmap lives: what Pixels reads there too. A 3 x 3 window at the last rows then reads
  // them with no test.
  static constexpr int kMarginRows = 3;

  // Reads within an area that was checked once to lie inside the bitmap or its margin: the same
  // colours as Pixels gives there, with no test left to pay. Only for points of that area.
  class InsideReads {
   public:
    TColor Pixels(int x, int y) const {
      return cells_[static_cast<std::ptrdiff_t>(x) * stride_ + y];
    }

   private:
    friend class TCanvas;
    InsideReads(const TColor* cells, std::ptrdiff_t stride) : cells_(cells), stride_(stride) {}
    const TColor* cells_;
    std::ptrdiff_t stride_;
  };

  // Writes within an area checked once to lie inside: each is a write through Pixels there, its
  // notices included, with no test left to pay. Only for points of that area.
  class InsideWrites {
   public:
    void Pixels(int x, int y, TColor color) {
      listener_->Changing();
      cells_[static_cast<std::ptrdiff_t>(x) * stride_ + y] = ColorToRGB(color);
      listener_->Changed();
    }

   private:
    friend class TCanvas;
    InsideWrites(TColor* cells, std::ptrdiff_t stride, ChangeListener* listener)
        : cells_(cells), stride_(stride), listener_(listener) {}
    TColor* cells_;
    std::ptrdiff_t stride_;
    ChangeListener* listener_;
  };

  // The area's reads when it lies wholly inside the bitmap and its margin, its writes when it lies
  // wholly inside the bitmap; nothing otherwise: the one test for a whole run of points.
  std::optional<InsideReads> ReadsInside(PixelRect area) const {
    if (!Holds(area, kMarginRows)) return std::nullopt;
    return InsideReads(cells_, Stride());
  }
  std::optional<InsideWrites> WritesInside(PixelRect area) {
    if (!Holds(area, 0)) return std::nullopt;
    return InsideWrites(cells_, Stride(), listener_);
  }

 private:
  friend class TBitmap;
  TCanvas(TColor* cells, std::uint16_t width, std::uint16_t height)
      : cells_(cells), width_(width), height_(height) {}

  // Plain comparisons joined by `&`, not `&&`: no branch, and a sweep can test eight rows at once.
  // A negative coordinate is a large unsigned one.
  bool Contains(int x, int y) const {
    return (static_cast<unsigned>(x) < width_) & (static_cast<unsigned>(y) < height_);
  }

  // Whether the area lies inside the bitmap with `rowsBelow` more rows under it.
  bool Holds(PixelRect area, int rowsBelow) const {
    return area.width >= 0 && area.height >= 0 && area.left >= 0 && area.top >= 0 &&
           area.left <= width_ - area.width && area.top <= height_ + rowsBelow - area.height;
  }

  // From one column's first cell to the next one's: its cells, then its margin.
  std::ptrdiff_t Stride() const { return std::ptrdiff_t{height_} + kMarginRows; }

  // A cell that may be loaded and stored for any point, inside or not. The column is held to the
  // picture; the row only to constants, so that within a sweep, whose rows are known to lie in a
  // small range, the clamp vanishes and the cells of a column are loaded as one run. The
  // allocation's slack (TBitmap) keeps rows -1 to kMaxSide of every column inside it.
  std::ptrdiff_t SafeCell(int x, int y) const {
    const unsigned column = std::min(static_cast<unsigned>(x), width_ - 1u);
    const int row = std::clamp(y, -1, kMaxSide);
    return static_cast<std::ptrdiff_t>(column) * Stride() + row;
  }

  // The cell is always loaded; outside, all its bits are then set, which makes it CLR_INVALID.
  // An `or`, not a choice: no branch, and one instruction where a processor has no blend.
  TColor Read(int x, int y) const {
    const TColor stored = cells_[SafeCell(x, y)];
    return stored | (static_cast<TColor>(Contains(x, y)) - 1u);
  }

  // Outside the picture the safe cell gets its own value back: the write is dropped with no
  // branch, a sweep's stores stay one run per column, and the margin keeps CLR_INVALID.
  void Write(int x, int y, TColor color) {
    listener_->Changing();
    TColor& cell = cells_[SafeCell(x, y)];
    cell = Contains(x, y) ? ColorToRGB(color) : cell;
    listener_->Changed();
  }

  // Column by column (the order every pass sweeps in), `height_` cells a column and its margin.
  TColor* cells_;
  // 16-bit sides: no pixel or counter store can alias them, so the compiler may keep them in
  // registers through a pass.
  std::uint16_t width_;
  std::uint16_t height_;
  // Where the owning picture routes this bitmap's notices; never null.
  ChangeListener* listener_ = nullptr;
};
