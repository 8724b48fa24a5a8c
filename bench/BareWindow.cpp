#include "BareWindow.h"

#include <QPaintEvent>
#include <QPainter>
#include <stdexcept>
#include <string>

#include "RawPictures.h"
#include "support/MainWindowSettings.h"

// Paints its image at 1:1; opaque, as the program's views are.
class BareWindow::PictureView : public QWidget {
 public:
  PictureView(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void Show(const QImage& image) {
    image_ = image;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    // Source and target are the same rectangle, so just the part that needs painting is drawn,
    // unscaled.
    QPainter(this).drawImage(event->rect(), image_, event->rect());
  }

 private:
  QImage image_;
};

namespace {

QRect RectOf(const PixelRect& b) {
  return QRect(b.left, b.top, b.width, b.height);
}

// An image over the built-in pixels, not a copy of them.
QImage Picture(std::size_t k) {
  if (k >= static_cast<std::size_t>(kRawPictureCount)) {
    throw std::out_of_range("the bare window has no picture " + std::to_string(k) +
                            ": the build made " + std::to_string(kRawPictureCount));
  }
  const RawPicture& raw = kRawPictures[k];
  // The rows have no padding: 500 pixels take 2000 bytes.
  return QImage(reinterpret_cast<const uchar*>(raw.pixels), raw.width, raw.height, raw.width * 4,
                QImage::Format_RGB32);
}

}  // namespace

BareWindow::BareWindow() {
  if (static_cast<std::size_t>(kRawPictureCount) != views_.size()) {
    throw std::logic_error("the build made " + std::to_string(kRawPictureCount) +
                           " pictures for the bare window's " + std::to_string(views_.size()) +
                           " views");
  }
  // The window owns the client area from the start, so that a refusal below leaks nothing.
  auto* client = new QWidget(&window_);
  for (std::size_t k = 0; k < views_.size(); ++k) {
    views_[k] = new PictureView(Picture(k), client);
    views_[k]->setGeometry(RectOf(mainwindow::kViews[k].box));
  }
  for (std::size_t k = 0; k < buttons_.size(); ++k) {
    buttons_[k] = new QPushButton(mainwindow::kButtons[k].caption, client);
    buttons_[k]->setGeometry(RectOf(mainwindow::kButtons[k].box));
  }
  const PixelRect extent = mainwindow::ClientExtent();
  client->resize(extent.width, extent.height);
  window_.setWidget(client);
  window_.setFrameShape(QFrame::NoFrame);
  window_.setWindowTitle(mainwindow::kCaption);
  window_.setGeometry(RectOf(mainwindow::kFrame));

  // Made at the first click, not before the first frame, which the program does not wait for
  // either; then kept.
  QObject::connect(buttons_[2], &QPushButton::clicked, [this] {
    MakeResult();
    views_[3]->Show(result_);
  });
}

void BareWindow::MakeResult() {
  if (result_.isNull()) {
    result_ = Picture(0);
    result_.invertPixels();
  }
}

QWidget& BareWindow::View(int k) {
  return *views_[static_cast<std::size_t>(k)];
}
