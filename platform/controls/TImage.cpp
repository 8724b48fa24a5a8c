#include "TImage.h"

#include <QColor>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "Accessible.h"
#include "ImageTarget.h"
#include "TForm.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/graphics/OpaqueRows.h"
#include "platform/streaming/Properties.h"

namespace {

// Rows converted at a time: a strip small enough to stay in the cache between its conversion and
// its drawing, and to cost few pages.
constexpr int kStripRows = 64;

// One conversion buffer for every view that cannot write into its painter's pixels (at a scale
// factor above 1, or into pixels of another format): views paint one after another, each
// converting only the region it paints, a strip at a time, so no view keeps a copy of its picture.
QImage& ConversionStrip(int width) {
  static NeverDestroyed<QImage> strip;
  if (strip->width() < width) *strip = QImage(width, kStripRows, QImage::Format_RGB32);
  return *strip;
}

}  // namespace

// Paints the picture at 1:1 from its top-left corner, converting the cells of the region being
// painted into the toolkit's pixel format. Opaque: every pixel of the region is painted, so the
// toolkit fills no background first.
class TImage::View : public QWidget {
 public:
  explicit View(TImage& image) : image_(image) { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    image_.listener_.MarkClean();
    image_.repaintAsked_ = false;
    QPainter painter(this);
    QRegion background = event->region();
    // A picture held as one colour is that colour wherever it is painted: no cells are made for
    // it.
    if (const std::optional<graphics::OneColour>& held = image_.HeldColour()) {
      const QRect shown = event->rect() & QRect(0, 0, held->width, held->height);
      painter.fillRect(shown, QColor::fromRgb(graphics::OpaqueWord(held->color)));
      background -= shown;
    } else if (image_.Picture().HasBitmap()) {
      const TBitmap& bitmap = image_.Picture().Bitmap();
      const QRect shown = event->rect() & QRect(0, 0, bitmap.Width(), bitmap.Height());
      PaintCells(painter, bitmap, shown);
      background -= shown;
    }
    for (const QRect& rect : background) painter.fillRect(rect, palette().window());
  }

 private:
  // Converts the cells of `shown` straight into the pixels the painter draws into when it can,
  // else a strip at a time, drawing each strip.
  static void PaintCells(QPainter& painter, const TBitmap& bitmap, const QRect& shown) {
    if (shown.isEmpty()) return;
    if (const std::optional<controls::ImageTarget> target = controls::ImageTargetOf(painter)) {
      WriteCells(*target, bitmap, shown);
    } else {
      DrawCellsInStrips(painter, bitmap, shown);
    }
  }

  // Only where the painter may change pixels: the same ones it would have drawn.
  static void WriteCells(const controls::ImageTarget& target, const TBitmap& bitmap,
                         const QRect& shown) {
    const auto stride =
        static_cast<std::size_t>(target.image->bytesPerLine()) / sizeof(std::uint32_t);
    const QRegion painted = target.clip.intersected(shown.translated(target.origin));
    for (const QRect& rect : painted) {
      const QRect part = rect.translated(-target.origin);
      auto* rows =
          reinterpret_cast<std::uint32_t*>(target.image->scanLine(rect.top())) + rect.left();
      graphics::CopyOpaqueRows(bitmap, {part.x(), part.y(), part.width(), part.height()}, rows,
                               stride);
    }
  }

  static void DrawCellsInStrips(QPainter& painter, const TBitmap& bitmap, const QRect& shown) {
    QImage& strip = ConversionStrip(shown.width());
    auto* rows = reinterpret_cast<std::uint32_t*>(strip.bits());
    const auto stride = static_cast<std::size_t>(strip.bytesPerLine()) / sizeof(std::uint32_t);
    // At a scale factor above 1 each picture pixel becomes a block of screen pixels, never a
    // blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int top = shown.top(); top <= shown.bottom(); top += kStripRows) {
      const QRect part(shown.left(), top, shown.width(),
                       std::min(kStripRows, shown.bottom() + 1 - top));
      graphics::CopyOpaqueRows(bitmap, {part.x(), part.y(), part.width(), part.height()}, rows,
                               stride);
      painter.drawImage(part, strip, QRect(QPoint(0, 0), part.size()));
    }
  }

  TImage& image_;
};

TImage::TImage(TForm& form) : view_(std::make_unique<View>(*this)) {
  form.Join(*this);
  picture_.SetListener(&listener_);
  controls::ExposeAsImage(*Widget(), *this);
}

TImage::~TImage() {
  picture_.SetListener(nullptr);
}

QWidget* TImage::Widget() const {
  return view_.Get();
}

void TImage::AskRepaintIfChanged() {
  if (listener_.Dirty() && !repaintAsked_) {
    view_.Apply([this](View& view) {
      repaintAsked_ = true;
      view.update();
    });
  }
}

void TImage::SetAutoSize(bool autoSize) noexcept {
  autoSize_ = autoSize;
  FitToPicture();
}

void TImage::SetPictureData(std::span<const std::uint8_t> block) {
  picture_.Load(block);
  FitToPicture();
}

void TImage::FitToPicture() {
  if (!autoSize_) return;
  if (const std::optional<graphics::OneColour>& held = HeldColour()) {
    view_.Apply([&](View& view) { view.resize(held->width, held->height); });
  } else if (Picture().HasBitmap()) {
    const TBitmap& bitmap = Picture().Bitmap();
    view_.Apply([&](View& view) { view.resize(bitmap.Width(), bitmap.Height()); });
  }
}

streaming::ClassInfo TImage::StoredClass() {
  using P = streaming::Properties<TImage>;
  return {kClassName,
          TControl::kClassName,
          streaming::MadeIn<TImage, TForm>(),
          {P::Bool("AutoSize", &TImage::SetAutoSize),
           P::Picture("Picture.Data", &TImage::SetPictureData)}};
}
