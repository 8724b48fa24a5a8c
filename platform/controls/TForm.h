#pragma once

#include <string>

#include "GuardedWidget.h"
#include "platform/graphics/Color.h"
#include "platform/streaming/TComponent.h"

class QRegion;
class QScrollArea;
class QWidget;
class TButton;
class TImage;
namespace streaming {
struct ClassInfo;
}

// A window: a top-level toolkit window whose client area scrolls over its controls, so that
// controls beyond the window's size are reached with the scroll bars. Left, Top, Width and Height
// are the outer frame's. Whenever the event loop is about to wait, each of its views whose picture
// changed asks for one repaint: a change shows however it was made.
//
// The window is the root of the widget tree that holds every control's widget; the form deletes
// it when it goes, unless it is gone already. Once it is gone, Window(), ScrollArea() and Client()
// are null and every setter changes nothing.
class TForm : public TComponent {
 public:
  static constexpr const char* kClassName = "TForm";
  // The class as a stored definition names it, with its properties.
  static streaming::ClassInfo StoredClass();

  enum class FontCharset { Default };
  enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

  TForm();
  ~TForm() override;

  void SetLeft(int left) noexcept;
  void SetTop(int top) noexcept;
  void SetWidth(int width) noexcept;
  void SetHeight(int height) noexcept;
  void SetCaption(const std::string& caption) noexcept;
  void SetColor(TColor color) noexcept;
  void SetFontCharset(FontCharset charset) noexcept;
  void SetFontColor(TColor color) noexcept;
  void SetFontHeight(int height) noexcept;
  void SetFontName(const std::string& name) noexcept;
  void SetFontStyle(unsigned styles) noexcept;

  // After the stored definition is read: the font, the tab order, the scroll range and the first
  // focus.
  void Loaded();
  // Shows the window with its frame where the definition put it, scrolled to the top left.
  void Show();

  QWidget* Window() const;
  QScrollArea* ScrollArea() const;
  // The widget that controls are placed on: the scrolled area.
  QWidget* Client() const;

 private:
  class TopLevel;
  class FontLookup;
  // Each control joins the form it is made with, which places its widget on the client area and
  // keeps it in the list of its kind. Throws std::invalid_argument once the window is gone.
  friend class TImage;
  friend class TButton;
  void Join(TImage& view);
  void Join(TButton& tabStop);
  TopLevel& Live() const;

  // Sets the font and its colour on the window, which passes them to every control: once the
  // definition is read, and then at each change, not at each of the definition's font settings.
  void ApplyFont();
  // Drops the stored family when the font database lacks it, for the system font.
  void LookUpFontFamily();

  controls::GuardedWidget<TopLevel> window_;
  TColor fontColor_ = clWindowText;
  int fontHeight_ = -11;
  // The definition's font family; empty for the system font, as it becomes when the font
  // database turns out not to have it.
  std::string fontFamily_;
  unsigned fontStyle_ = 0;
  bool loaded_ = false;
};
