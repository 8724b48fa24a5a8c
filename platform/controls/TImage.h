#pragma once

#include <cstdint>
#include <span>

#include "TControl.h"
#include "platform/graphics/ChangeListener.h"
#include "platform/graphics/TPicture.h"

// Shows its picture at 1:1 from its top-left corner; with AutoSize on it takes the picture's size.
// A change to the picture marks the view dirty and asks for one repaint, however many pixels
// change before the event loop paints.
class TImage : public TControl {
 public:
  static constexpr const char* kClassName = "TImage";

  explicit TImage(TComponent& parent);
  ~TImage() override;

  TPicture& Picture() { return picture_; }
  const TPicture& Picture() const { return picture_; }

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  // Loads a stored picture block; throws GraphicError for a broken one.
  void SetPictureData(std::span<const std::uint8_t> block);

  static streaming::ClassInfo Class();

 private:
  class View;
  class RepaintOnChange : public ChangeListener {
   public:
    explicit RepaintOnChange(TImage& image) : image_(image) {}

   protected:
    void TurnedDirty() override;

   private:
    TImage& image_;
  };

  void FitToPicture();

  TPicture picture_;
  RepaintOnChange listener_{*this};
  bool autoSize_ = false;
};
