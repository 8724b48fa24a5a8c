#include "TForm.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QFontDatabase>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "Accessible.h"
#include "TButton.h"
#include "TImage.h"
#include "platform/streaming/Properties.h"

namespace {

void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, TColor color) {
  const TColor rgb = ColorToRGB(color);
  QPalette palette = widget.palette();
  palette.setColor(role, QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)));
  widget.setPalette(palette);
}

// On a window already on screen a control shows at once. Any other shows with its window, by then
// placed and sized by the definition: shown now, it would work out a size of its own from its
// text, and load a font for that.
void Place(QWidget& widget, QWidget& client) {
  widget.setParent(&client);
  if (client.isVisible()) widget.show();
}

// Keeps a widget filling its parent, and the parent no smaller than the widget's least size, as a
// layout would, but without asking for the widget's size hint: a scroll area's hint needs the
// font's metrics, and the first font use loads the font database.
class FillParent : public QObject {
 public:
  // A part of the widget, so it goes with it.
  explicit FillParent(QWidget& child) : QObject(&child), child_(child) {
    child.parentWidget()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    QWidget& parent = *child_.parentWidget();
    if (event->type() == QEvent::Show) parent.setMinimumSize(child_.minimumSizeHint());
    if (event->type() == QEvent::Resize) child_.setGeometry(parent.rect());
    return false;
  }

 private:
  QWidget& child_;
};

// Keeps the outer frame at the geometry the definition gives. A window manager reports its
// frame only once the window is mapped, sometimes later still: each time the margins change, the
// client area is made the frame less the margins again, but only while the window still has the
// size asked for last and no state. A size or state that the user or the window manager chose
// (maximised, full screen, minimised, tiled, dragged) changes the margins too, and stands.
class FrameKeeper : public QObject {
 public:
  // A part of the window, so it goes with it.
  explicit FrameKeeper(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  QRect frame{0, 0, 0, 0};

  void Apply() {
    asked_ = frame.size() - margins_;
    window_.resize(asked_);
    window_.move(frame.topLeft());
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const auto type = event->type();
    if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) {
      const QSize margins = window_.frameGeometry().size() - window_.size();
      if (margins != margins_) {
        margins_ = margins;
        if (window_.windowState() == Qt::WindowNoState && window_.size() == asked_) Apply();
      }
    }
    return false;
  }

 private:
  QWidget& window_;
  QSize margins_{0, 0};
  QSize asked_{0, 0};
};

}  // namespace

// The window with its parts, which go with it, and the controls on it, a list for each kind. A
// control goes with its widget, so an entry whose widget is gone is dropped, never followed.
class TForm::TopLevel : public QWidget {
 public:
  TopLevel()
      : scroll(new QScrollArea(this)), client(new QWidget), frameKeeper(new FrameKeeper(*this)) {
    controls::ExposeAsFrame(*this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The tab key moves between the buttons only.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(client);
    scroll->setWidgetResizable(false);
    client->setAutoFillBackground(true);
    setAutoFillBackground(true);
    // The scroll area fills the client area.
    new FillParent(*scroll);
    // The notices only mark a view dirty (a call there would slow every pass): the repaints are
    // asked for here, once per wait of the loop, whatever code changed the pictures.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     this, [this] { AskRepaintsOfChangedViews(); });
  }

  template <typename Control>
  struct Entry {
    QPointer<QWidget> widget;
    Control* control;
  };

  template <typename Control>
  void Join(Control& control, std::vector<Entry<Control>>& list) {
    Place(*control.Widget(), *client);
    list.push_back({control.Widget(), &control});
  }

  // Changes the frame the window keeps, and puts the window there.
  template <typename Change>
  void ChangeFrame(Change change) {
    change(frameKeeper->frame);
    frameKeeper->Apply();
  }

  // The scroll range reaches the right-most and the bottom-most edge of any control; the tab key
  // visits the buttons by their tab order, and the first has the focus.
  void Loaded() {
    DropGone(views);
    DropGone(tabStops);
    QRect extent(0, 0, 0, 0);
    for (const auto& view : views) extent = extent.united(view.widget->geometry());
    for (const auto& stop : tabStops) extent = extent.united(stop.widget->geometry());
    client->resize(extent.right() + 1, extent.bottom() + 1);
    std::stable_sort(tabStops.begin(), tabStops.end(), [](const auto& a, const auto& b) {
      return a.control->TabOrder() < b.control->TabOrder();
    });
    for (std::size_t k = 1; k < tabStops.size(); ++k) {
      QWidget::setTabOrder(tabStops[k - 1].widget, tabStops[k].widget);
    }
    // Focus the first stop before the window shows: the window then restores that focus without
    // the scroll area scrolling to it.
    if (!tabStops.empty()) tabStops.front().widget->setFocus(Qt::OtherFocusReason);
  }

  // Whether `region` of the client area reaches a control that shows text: a button.
  bool ShowsTextIn(const QRegion& region) const {
    return std::any_of(tabStops.begin(), tabStops.end(), [&](const Entry<TButton>& stop) {
      return !stop.widget.isNull() && region.intersects(stop.widget->geometry());
    });
  }

  QScrollArea* const scroll;
  QWidget* const client;
  FrameKeeper* const frameKeeper;
  FontLookup* fontLookup = nullptr;
  std::vector<Entry<TImage>> views;
  std::vector<Entry<TButton>> tabStops;

 private:
  template <typename Control>
  static void DropGone(std::vector<Entry<Control>>& entries) {
    std::erase_if(entries, [](const Entry<Control>& entry) { return entry.widget.isNull(); });
  }

  void AskRepaintsOfChangedViews() {
    DropGone(views);
    for (const Entry<TImage>& view : views) view.control->AskRepaintIfChanged();
  }
};

// The stored family is looked up in the font database only when text is about to show: the
// database's first use parses the font configuration and maps its caches, some 34 million
// instructions and 0.9 MiB, which a window whose first frame shows no text need not pay until a
// control's text comes into sight. Until then the family stands as stored. The client area is
// painted before the controls on it, so the look-up runs just before the first paint that reaches
// a control's text.
class TForm::FontLookup : public QObject {
 public:
  // A part of the client area, so it goes with the window, and never outlives the form.
  FontLookup(TForm& form, TopLevel& window) : QObject(window.client), form_(form), window_(window) {
    window.client->installEventFilter(this);
  }

  bool pending = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (pending && event->type() == QEvent::Paint &&
        window_.ShowsTextIn(static_cast<QPaintEvent*>(event)->region())) {
      pending = false;
      form_.LookUpFontFamily();
    }
    return false;
  }

 private:
  TForm& form_;
  TopLevel& window_;
};

TForm::TForm() : window_(std::make_unique<TopLevel>()) {
  window_.Get()->fontLookup = new FontLookup(*this, *window_.Get());
  SetColor(clBtnFace);
}

// Every control's widget goes with the window; the controls, which go after, find theirs gone.
TForm::~TForm() = default;

QWidget* TForm::Window() const {
  return window_.Get();
}
QScrollArea* TForm::ScrollArea() const {
  return window_.Get() != nullptr ? window_.Get()->scroll : nullptr;
}
QWidget* TForm::Client() const {
  return window_.Get() != nullptr ? window_.Get()->client : nullptr;
}

TForm::TopLevel& TForm::Live() const {
  if (window_.Get() == nullptr) throw std::invalid_argument(Name() + " has lost its window");
  return *window_.Get();
}

void TForm::Join(TImage& view) {
  TopLevel& window = Live();
  window.Join(view, window.views);
}
void TForm::Join(TButton& tabStop) {
  TopLevel& window = Live();
  window.Join(tabStop, window.tabStops);
}

void TForm::SetLeft(int left) noexcept {
  window_.Apply([&](TopLevel& w) { w.ChangeFrame([&](QRect& frame) { frame.moveLeft(left); }); });
}
void TForm::SetTop(int top) noexcept {
  window_.Apply([&](TopLevel& w) { w.ChangeFrame([&](QRect& frame) { frame.moveTop(top); }); });
}
void TForm::SetWidth(int width) noexcept {
  window_.Apply([&](TopLevel& w) { w.ChangeFrame([&](QRect& frame) { frame.setWidth(width); }); });
}
void TForm::SetHeight(int height) noexcept {
  window_.Apply(
      [&](TopLevel& w) { w.ChangeFrame([&](QRect& frame) { frame.setHeight(height); }); });
}
void TForm::SetCaption(const std::string& caption) noexcept {
  window_.Apply([&](QWidget& w) { w.setWindowTitle(QString::fromStdString(caption)); });
}
void TForm::SetColor(TColor color) noexcept {
  window_.Apply([&](QWidget& w) { SetPaletteColor(w, QPalette::Window, color); });
}

void TForm::SetFontCharset(FontCharset) noexcept {}  // text is Unicode throughout
void TForm::SetFontColor(TColor color) noexcept {
  fontColor_ = color;
  ApplyFont();
}
void TForm::SetFontHeight(int height) noexcept {
  fontHeight_ = height;
  ApplyFont();
}
void TForm::SetFontName(const std::string& name) noexcept {
  fontFamily_ = name;
  window_.Apply([&](TopLevel& window) { window.fontLookup->pending = !name.empty(); });
  ApplyFont();
}
void TForm::SetFontStyle(unsigned styles) noexcept {
  fontStyle_ = styles;
  ApplyFont();
}

// Looked up once: each look-up in the font database costs about a million instructions.
void TForm::LookUpFontFamily() {
  if (fontFamily_.empty() || QFontDatabase::hasFamily(QString::fromStdString(fontFamily_))) return;
  fontFamily_.clear();
  ApplyFont();
}

void TForm::ApplyFont() {
  if (!loaded_) return;
  window_.Apply([this](QWidget& window) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!fontFamily_.empty()) font.setFamily(QString::fromStdString(fontFamily_));
    // A negative height is the characters' height in pixels, without the leading.
    font.setPixelSize(std::max(1, fontHeight_ < 0 ? -fontHeight_ : fontHeight_));
    font.setBold((fontStyle_ & fsBold) != 0);
    font.setItalic((fontStyle_ & fsItalic) != 0);
    font.setUnderline((fontStyle_ & fsUnderline) != 0);
    font.setStrikeOut((fontStyle_ & fsStrikeOut) != 0);
    window.setFont(font);
    SetPaletteColor(window, QPalette::WindowText, fontColor_);
  });
}

void TForm::Loaded() {
  loaded_ = true;
  ApplyFont();
  window_.Apply([](TopLevel& window) { window.Loaded(); });
}

void TForm::Show() {
  window_.Apply([](TopLevel& window) {
    window.frameKeeper->Apply();
    window.show();
    window.scroll->horizontalScrollBar()->setValue(0);
    window.scroll->verticalScrollBar()->setValue(0);
  });
}

streaming::ClassInfo TForm::StoredClass() {
  using P = streaming::Properties<TForm>;
  using streaming::Value;
  return {
      kClassName,
      "",
      streaming::TypeOf<TForm>(),
      {
          P::Integer("Left", -32768, 32767, &TForm::SetLeft),
          P::Integer("Top", -32768, 32767, &TForm::SetTop),
          P::Integer("Width", 1, 32767, &TForm::SetWidth),
          P::Integer("Height", 1, 32767, &TForm::SetHeight),
          P::String("Caption", &TForm::SetCaption),
          P::Color("Color", &TForm::SetColor),
          P::Choice("Font.Charset", {{"DEFAULT_CHARSET", static_cast<int>(FontCharset::Default)}},
                    &TForm::SetFontCharset),
          P::Color("Font.Color", &TForm::SetFontColor),
          P::Integer("Font.Height", -1000, 1000, &TForm::SetFontHeight),
          P::String("Font.Name", &TForm::SetFontName),
          P::Members("Font.Style",
                     {{"fsBold", 0}, {"fsItalic", 1}, {"fsUnderline", 2}, {"fsStrikeOut", 3}},
                     &TForm::SetFontStyle),
          // Kept for the stored form's sake; nothing here depends on them.
          streaming::IgnoredBoolProperty("OldCreateOrder"),
          streaming::IgnoredProperty("PixelsPerInch", Value::Kind::Integer),
          streaming::IgnoredProperty("TextHeight", Value::Kind::Integer),
      }};
}
