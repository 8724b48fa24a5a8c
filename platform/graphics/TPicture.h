#pragma once

#include <memory>

#include "ChangeListener.h"
#include "TBitmap.h"

// Holds one graphic, a bitmap, and passes its changes on to whatever shows it.
class TPicture {
 public:
  TPicture() = default;
  explicit TPicture(std::unique_ptr<TBitmap> bitmap) { SetBitmap(std::move(bitmap)); }
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  bool HasBitmap() const { return bitmap_ != nullptr; }
  // Only on a picture that HasBitmap().
  TBitmap& Bitmap() { return *bitmap_; }
  const TBitmap& Bitmap() const { return *bitmap_; }

  // Replaces the graphic; the listener hears of the new one's changes. Counts as a change.
  void SetBitmap(std::unique_ptr<TBitmap> bitmap);

  // The bitmap's notices go straight to the listener: a notice costs no hop through the picture.
  void SetListener(ChangeListener* listener);

 private:
  std::unique_ptr<TBitmap> bitmap_;
  ChangeListener* listener_ = nullptr;
};
