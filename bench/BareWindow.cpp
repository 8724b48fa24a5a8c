/*
 * Lays out the whole window in the constructor: images over the built-in pixels go into four
 * views, views and buttons go onto one client widget, and the scroll area takes that client.
 * Parent links own the child widgets, so the raw pointers in the class serve only for lookup. A
 * click on the third button puts a ready image into the fourth view, which the event loop then
 * repaints.
 */
#include "BareWindow.h"

#include <QHBoxLayout>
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

// The scroll area belongs to the window from the start, so that a refusal below leaks nothing.
BareWindow::BareWindow() : scroll_(new QScrollArea(&window_)) {
  if (static_cast<std::size_t>(kRawPictureCount) != views_.size()) {
    throw std::logic_error("the build made " + std::to_string(kRawPictureCount) +
                           " pictures for the bare window's " + std::to_string(views_.size()) +
                           " views");
  }
  auto* client = new QWidget;
  for (std::size_t k = 0; k < views_.size(); ++k) {
    views_[k] = new PictureView(Picture(k), client);
    views_[k]->setGeometry(RectOf(mainwindow::kViews[k].box));
  }
  for (std::size_t k = 0; k < buttons_.size(); ++k) {
    buttons_[k] = new QPushButton(mainwindow::kButtons[k].caption, client);
    buttons_[k]->setGeometry(RectOf(mainwindow::kButtons[k].box));
  }
  const PixelRect extent = mainwindow::ClientExtent();
  // The scroll area keeps the client's own size unless told to resize it, so the size must be set
  // here.
  client->resize(extent.width, extent.height);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidget(client);
  auto* layout = new QHBoxLayout(&window_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll_);
  window_.setWindowTitle(mainwindow::kCaption);
  window_.setGeometry(RectOf(mainwindow::kFrame));

  result_ = Picture(0);
  // The image sits over read-only pixels, so inverting it first makes its own copy and leaves the
  // built-in picture as it was.
  result_.invertPixels();
  QObject::connect(buttons_[2], &QPushButton::clicked, [this] { views_[3]->Show(result_); });
}

QWidget& BareWindow::View(int k) {
  return *views_[static_cast<std::size_t>(k)];
}
