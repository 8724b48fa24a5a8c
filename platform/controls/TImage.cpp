#include "TImage.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include "platform/graphics/OpaqueRows.h"
#include "platform/graphics/PictureBlock.h"

namespace {

// One conversion buffer for every view: views paint one after another, each converting only the
// region it paints, so no view keeps a copy of its picture.
QImage& ConversionBuffer(QSize size) {
  static QImage buffer;
  if (buffer.width() < size.width() || buffer.height() < size.height()) {
    buffer = QImage(buffer.size().expandedTo(size), QImage::Format_RGB32);
  }
  return buffer;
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
    const TPicture& picture = image_.picture_;
    if (picture.HasBitmap()) {
      const TBitmap& bitmap = picture.Bitmap();
      const QRect shown = event->rect() & QRect(0, 0, bitmap.Width(), bitmap.Height());
      if (!shown.isEmpty()) {
        QImage& buffer = ConversionBuffer(shown.size());
        CopyOpaqueRows(bitmap, {shown.x(), shown.y(), shown.width(), shown.height()},
                       reinterpret_cast<std::uint32_t*>(buffer.bits()),
                       static_cast<std::size_t>(buffer.bytesPerLine()) / sizeof(std::uint32_t));
        // At a scale factor above 1 each picture pixel becomes a block of screen pixels, never a
        // blur.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(shown, buffer, QRect(QPoint(0, 0), shown.size()));
        background -= shown;
      }
    }
    for (const QRect& rect : background) painter.fillRect(rect, palette().window());
  }

 private:
  TImage& image_;
};

TImage::TImage(TComponent& parent) : TControl(parent, std::make_unique<View>(*this)) {
  picture_.SetListener(&listener_);
}

TImage::~TImage() {
  picture_.SetListener(nullptr);
}

void TImage::AskRepaintIfChanged() {
  if (listener_.Dirty() && !repaintAsked_) {
    repaintAsked_ = true;
    Widget()->update();
  }
}

void TImage::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  FitToPicture();
}

void TImage::SetPictureData(std::span<const std::uint8_t> block) {
  pictureblock::Load(block, picture_);
  FitToPicture();
}

void TImage::FitToPicture() {
  if (autoSize_ && picture_.HasBitmap()) {
    Widget()->resize(picture_.Bitmap().Width(), picture_.Bitmap().Height());
  }
}
