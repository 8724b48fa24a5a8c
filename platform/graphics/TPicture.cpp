/*
 * Keeps the held bitmap routed to the current listener, whichever of the two is replaced.
 */
#include "TPicture.h"

void TPicture::SetBitmap(std::unique_ptr<TBitmap> bitmap) {
  bitmap_ = std::move(bitmap);
  if (bitmap_ != nullptr) bitmap_->SetListener(listener_);
  // Removing the graphic with null is announced too.
  if (listener_ != nullptr) {
    listener_->Changing();
    listener_->Changed();
  }
}

void TPicture::SetListener(ChangeListener* listener) {
  listener_ = listener;
  if (bitmap_ != nullptr) bitmap_->SetListener(listener);
}
