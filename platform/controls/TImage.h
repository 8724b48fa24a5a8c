#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "GuardedWidget.h"
#include "TControl.h"
#include "platform/graphics/ChangeListener.h"
#include "platform/graphics/HeldPicture.h"
#include "platform/graphics/TPicture.h"

class TForm;

// Shows its picture at 1:1 from its top-left corner; with AutoSize on it takes the picture's size.
// A change to the picture marks the view dirty; when the event loop is about to wait, its form
// (which keeps a list of its views) has it ask for one repaint, however many pixels changed and
// from wherever.
class TImage : public TControl {
 public:
  static constexpr const char* kClassName = "TImage";
  // The class as a stored definition names it, with its properties.
  static streaming::ClassInfo StoredClass();

  explicit TImage(TForm& form);
  ~TImage() override;

  QWidget* Widget() const override;

  // A one-colour picture gets its cells here, when first asked for; until then the view paints
  // its colour.
  TPicture& Picture() { return picture_.Picture(); }
  const TPicture& Picture() const { return picture_.Picture(); }
  // The colour and size the picture is held as while it has no cells (graphics::HeldPicture).
  const std::optional<graphics::OneColour>& HeldColour() const { return picture_.HeldColour(); }

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize) noexcept;
  // Loads a stored picture block; throws GraphicError for a broken one.
  void SetPictureData(std::span<const std::uint8_t> block);

  // Asks for one repaint if the picture changed since the view last asked.
  void AskRepaintIfChanged();

 private:
  class View;
  void FitToPicture();

  graphics::HeldPicture picture_;
  ChangeListener listener_;
  controls::GuardedWidget<View> view_;
  bool repaintAsked_ = false;
  bool autoSize_ = false;
};
