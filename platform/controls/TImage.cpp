#include "TImage.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <vector>

#include "platform/graphics/PictureBlock.h"
#include "platform/streaming/Properties.h"

// Paints a copy of the picture in the toolkit's pixel format, refreshed when the picture turned
// dirty since the last paint.
class TImage::View : public QWidget {
 public:
  explicit View(TImage& image) : image_(image) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    const TPicture& picture = image_.picture_;
    if (!picture.HasBitmap()) return;
    if (image_.listener_.Dirty() || frame_.isNull()) Refresh(picture.Bitmap());
    image_.listener_.MarkClean();
    image_.repaintAsked_ = false;
    QPainter painter(this);
    // At a scale factor above 1 each picture pixel becomes a block of screen pixels, never a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRegion(event->region());
    painter.drawImage(QRect(QPoint(0, 0), frame_.size()), frame_);
  }

 private:
  void Refresh(const TBitmap& bitmap) {
    if (frame_.width() != bitmap.Width() || frame_.height() != bitmap.Height()) {
      frame_ = QImage(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    }
    const TCanvas& canvas = bitmap.Canvas();
    auto* pixels = reinterpret_cast<QRgb*>(frame_.bits());
    const auto stride = static_cast<std::size_t>(frame_.bytesPerLine()) / sizeof(QRgb);
    // Column by column, the order the bitmap keeps its pixels in.
    for (int x = 0; x < frame_.width(); ++x) {
      QRgb* out = pixels + x;
      for (int y = 0; y < frame_.height(); ++y, out += stride) {
        const TColor c = canvas.Pixels(x, y);
        *out = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
      }
    }
  }

  TImage& image_;
  QImage frame_;
};

namespace {

std::vector<TImage*>& LiveImages() {
  static std::vector<TImage*> images;
  return images;
}

}  // namespace

TImage::TImage(TComponent& parent) : TControl(parent, std::make_unique<View>(*this)) {
  picture_.SetListener(&listener_);
  LiveImages().push_back(this);
}

TImage::~TImage() {
  std::erase(LiveImages(), this);
  picture_.SetListener(nullptr);
}

void TImage::AskRepaintIfChanged() {
  if (listener_.Dirty() && !repaintAsked_) {
    repaintAsked_ = true;
    Widget()->update();
  }
}

void TImage::AskRepaintsOfChangedViews() {
  for (TImage* image : LiveImages()) image->AskRepaintIfChanged();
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

streaming::ClassInfo TImage::Class() {
  using namespace streaming;
  return {kClassName,
          "TControl",
          [](TComponent& parent) { return std::make_unique<TImage>(parent); },
          {BoolProperty("AutoSize", &TImage::SetAutoSize),
           BinaryProperty("Picture.Data", &TImage::SetPictureData)}};
}
