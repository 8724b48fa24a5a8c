#include "BareWindow.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>

#include "RawPictures.h"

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
    QPainter(this).drawImage(event->rect(), image_, event->rect());
  }

 private:
  QImage image_;
};

namespace {

// An image over the built-in pixels, not a copy of them.
QImage Picture(int k) {
  const RawPicture& raw = kRawPictures[k];
  return QImage(reinterpret_cast<const uchar*>(raw.pixels), raw.width, raw.height, raw.width * 4,
                QImage::Format_RGB32);
}

}  // namespace

BareWindow::BareWindow() : scroll_(new QScrollArea) {
  auto* client = new QWidget;
  const QPoint places[] = {{8, 0}, {8, 336}, {520, 0}, {520, 336}};
  for (int k = 0; k < 4; ++k) {
    views_[static_cast<std::size_t>(k)] = new PictureView(Picture(k), client);
    views_[static_cast<std::size_t>(k)]->setGeometry(QRect(places[k], QSize(500, 334)));
  }
  const QRect buttons[] = {{72, 680, 121, 25}, {448, 680, 113, 25}, {800, 680, 97, 25}};
  for (int k = 0; k < 3; ++k) {
    buttons_[static_cast<std::size_t>(k)] = new QPushButton(QString("Button%1").arg(k + 1), client);
    buttons_[static_cast<std::size_t>(k)]->setGeometry(buttons[k]);
  }
  client->resize(1020, 705);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidget(client);
  auto* layout = new QHBoxLayout(&window_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll_);
  window_.setWindowTitle("Form1");
  window_.setGeometry(192, 114, 696, 480);

  result_ = Picture(0);
  result_.invertPixels();
  QObject::connect(buttons_[2], &QPushButton::clicked, [this] { views_[3]->Show(result_); });
}

QWidget& BareWindow::View(int k) {
  return *views_[static_cast<std::size_t>(k)];
}
