#include "TForm.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QFontDatabase>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "Accessible.h"
#include "TButton.h"
#include "TControl.h"
#include "TImage.h"
#include "platform/streaming/Properties.h"

namespace {

QColor ToQColor(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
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

}  // namespace

// Keeps the outer frame at the geometry the definition gives. A window manager reports its
// frame only once the window is mapped, sometimes later still: each time the margins change, the
// client area is made the frame less the margins again, but only while the window still has the
// size asked for last and no state. A size or state that the user or the window manager chose
// (maximised, full screen, minimised, tiled, dragged) changes the margins too, and stands.
class TForm::FrameKeeper : public QObject {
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

// The stored family is looked up in the font database only when text is about to show: the
// database's first use parses the font configuration, tens of millions of instructions, which the
// first frame need not wait for when it shows no text. Until then the family stands as stored.
// At the client area's first paint the look-up runs at once if the painted region reaches a
// control's text, else just after that frame.
class TForm::FontLookup : public QObject {
 public:
  // A part of the client area, so it goes with it.
  FontLookup(TForm& form, QWidget& client) : QObject(&client), form_(form) {
    client.installEventFilter(this);
  }

  bool pending = false;

  void Run() {
    if (!pending) return;
    pending = false;
    form_.LookUpFontFamily();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (!pending || event->type() != QEvent::Paint) return false;
    if (form_.ShowsTextIn(static_cast<QPaintEvent*>(event)->region())) {
      Run();
    } else {
      QTimer::singleShot(0, this, [this] { Run(); });
    }
    return false;
  }

 private:
  TForm& form_;
};

TForm::TForm()
    : window_(new QWidget),
      scroll_(new QScrollArea(window_)),
      client_(new QWidget),
      frameKeeper_(new FrameKeeper(*window_)),
      fontLookup_(new FontLookup(*this, *client_)) {
  QObject::connect(window_, &QObject::destroyed, [this] { window_ = nullptr; });
  ExposeAsFrame(*window_);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The tab key moves between the buttons only.
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setWidget(client_);
  scroll_->setWidgetResizable(false);
  client_->setAutoFillBackground(true);
  window_->setAutoFillBackground(true);
  SetColor(clBtnFace);
  // The scroll area fills the client area.
  new FillParent(*scroll_);
  // The notices only mark a view dirty (a call there would slow every pass): the repaints are
  // asked for here, once per wait of the loop, whatever code changed the pictures.
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   window_, [this] { AskRepaintsOfChangedViews(); });
}

// Every control's widget goes with the window; the controls, which go after, find theirs gone.
TForm::~TForm() {
  delete window_;
}

void TForm::AskRepaintsOfChangedViews() {
  for (std::size_t k = 0; k < ComponentCount(); ++k) {
    if (auto* image = dynamic_cast<TImage*>(&Component(k))) image->AskRepaintIfChanged();
  }
}

void TForm::SetLeft(int left) {
  if (window_) frameKeeper_->frame.moveLeft(left);
}
void TForm::SetTop(int top) {
  if (window_) frameKeeper_->frame.moveTop(top);
}
void TForm::SetWidth(int width) {
  if (window_) frameKeeper_->frame.setWidth(width);
}
void TForm::SetHeight(int height) {
  if (window_) frameKeeper_->frame.setHeight(height);
}
void TForm::SetCaption(const std::string& caption) {
  if (window_) window_->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetColor(TColor color) {
  if (!window_) return;
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  window_->setPalette(palette);
}

void TForm::SetFontCharset(FontCharset) {}  // text is Unicode throughout
void TForm::SetFontColor(TColor color) {
  fontColor_ = color;
  ApplyFont();
}
void TForm::SetFontHeight(int height) {
  fontHeight_ = height;
  ApplyFont();
}
void TForm::SetFontName(const std::string& name) {
  fontFamily_ = name;
  if (window_) fontLookup_->pending = !name.empty();
  ApplyFont();
}
void TForm::SetFontStyle(unsigned styles) {
  fontStyle_ = styles;
  ApplyFont();
}

// Looked up once: each look-up in the font database costs about a million instructions.
void TForm::LookUpFontFamily() {
  if (fontFamily_.empty() || QFontDatabase::hasFamily(QString::fromStdString(fontFamily_))) return;
  fontFamily_.clear();
  ApplyFont();
}

bool TForm::ShowsTextIn(const QRegion& region) const {
  for (std::size_t k = 0; k < ComponentCount(); ++k) {
    auto* button = dynamic_cast<TButton*>(&Component(k));
    if (button && button->Widget() && region.intersects(button->Widget()->geometry())) return true;
  }
  return false;
}

void TForm::ApplyFont() {
  if (!window_) return;
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (!fontFamily_.empty()) font.setFamily(QString::fromStdString(fontFamily_));
  // A negative height is the characters' height in pixels, without the leading.
  font.setPixelSize(std::max(1, fontHeight_ < 0 ? -fontHeight_ : fontHeight_));
  font.setBold((fontStyle_ & fsBold) != 0);
  font.setItalic((fontStyle_ & fsItalic) != 0);
  font.setUnderline((fontStyle_ & fsUnderline) != 0);
  font.setStrikeOut((fontStyle_ & fsStrikeOut) != 0);
  window_->setFont(font);
  QPalette palette = window_->palette();
  palette.setColor(QPalette::WindowText, ToQColor(fontColor_));
  window_->setPalette(palette);
}

void TForm::Loaded() {
  if (!window_) return;
  std::vector<TButton*> tabStops;
  QRect extent(0, 0, 0, 0);
  for (std::size_t k = 0; k < ComponentCount(); ++k) {
    if (auto* control = dynamic_cast<TControl*>(&Component(k)); control && control->Widget()) {
      extent = extent.united(control->Widget()->geometry());
    }
    auto* button = dynamic_cast<TButton*>(&Component(k));
    if (button && button->Widget()) tabStops.push_back(button);
  }
  // The scroll range reaches the right-most and the bottom-most edge of any control.
  client_->resize(extent.right() + 1, extent.bottom() + 1);
  std::stable_sort(tabStops.begin(), tabStops.end(),
                   [](TButton* a, TButton* b) { return a->TabOrder() < b->TabOrder(); });
  for (std::size_t k = 1; k < tabStops.size(); ++k) {
    QWidget::setTabOrder(tabStops[k - 1]->Widget(), tabStops[k]->Widget());
  }
  // Focus the first stop before the window shows: the window then restores that focus without
  // the scroll area scrolling to it.
  if (!tabStops.empty()) tabStops.front()->Widget()->setFocus(Qt::OtherFocusReason);
}

void TForm::Show() {
  if (!window_) return;
  frameKeeper_->Apply();
  window_->show();
  scroll_->horizontalScrollBar()->setValue(0);
  scroll_->verticalScrollBar()->setValue(0);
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
