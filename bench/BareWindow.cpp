#include "BareWindow.h"

#include <QFile>
#include <QHBoxLayout>

namespace {

// A picture block holds a 12-byte prefix (class name and length) before its BMP image.
QImage Decode(const char* resource) {
  QFile file(resource);
  file.open(QIODevice::ReadOnly);
  return QImage::fromData(file.readAll().mid(12), "BMP");
}

}  // namespace

BareWindow::BareWindow() : scroll_(new QScrollArea) {
  auto* client = new QWidget;
  const char* blocks[] = {":/blocks/photograph.block", ":/blocks/fill_navy.block",
                          ":/blocks/fill_brown.block", ":/blocks/fill_cream.block"};
  const QPoint places[] = {{8, 0}, {8, 336}, {520, 0}, {520, 336}};
  for (int k = 0; k < 4; ++k) {
    views_[static_cast<std::size_t>(k)] = new QLabel(client);
    views_[static_cast<std::size_t>(k)]->setPixmap(QPixmap::fromImage(Decode(blocks[k])));
    views_[static_cast<std::size_t>(k)]->setGeometry(QRect(places[k], QSize(500, 334)));
  }
  const QRect buttons[] = {{72, 680, 121, 25}, {448, 680, 113, 25}, {800, 680, 97, 25}};
  for (int k = 0; k < 3; ++k) {
    buttons_[static_cast<std::size_t>(k)] = new QPushButton(QString("Button%1").arg(k + 1), client);
    buttons_[static_cast<std::size_t>(k)]->setGeometry(buttons[k]);
  }
  client->resize(1020, 705);
  scroll_->setWidget(client);
  auto* layout = new QHBoxLayout(&window_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll_);
  window_.setWindowTitle("Form1");
  window_.setGeometry(192, 114, 696, 480);

  result_ = Decode(blocks[0]);
  result_.invertPixels();
  QObject::connect(buttons_[2], &QPushButton::clicked,
                   [this] { views_[3]->setPixmap(QPixmap::fromImage(result_)); });
}
