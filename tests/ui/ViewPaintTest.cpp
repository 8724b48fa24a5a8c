// A view paints exactly its picture's pixels over the region asked for and nothing beside it,
// whether it writes them into the painter's own pixels (32-bit words) or converts them a strip at
// a time and draws each (any other format), wherever in the target the view lands.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include "platform/controls/LoadForm.h"
#include "support/TestWindow.h"

namespace {

// Never a colour of the picture (whose blue is 77 everywhere): what a stray write would change.
constexpr QRgb kUntouched = 0xFF123456u;

struct FormatCase {
  const char* name;
  QImage::Format format;
};

const FormatCase kFormats[] = {
    {"RGB32", QImage::Format_RGB32},
    {"ARGB32 premultiplied", QImage::Format_ARGB32_Premultiplied},
    {"RGB888", QImage::Format_RGB888},
    {"RGBX8888", QImage::Format_RGBX8888},
};

TColor Shown(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

TEST(ViewPaint, EachTargetGetsThePicturesPixelsInTheRegionAndNoneBeside) {
  auto form = controls::LoadForm<TTestWindow>();
  QWidget& view = *form->Swatch->Widget();
  ASSERT_EQ(view.size(), QSize(TTestWindow::kPictureWidth, TTestWindow::kPictureHeight));
  // Two parts, one reaching the picture's last rows and columns, where blocks of cells overlap.
  const QRegion region = QRegion(2, 3, 10, 5) + QRegion(17, 9, 23, 21);
  // The region's top left lands there.
  const QPoint offset(5, 7);
  const QPoint shift = offset - region.boundingRect().topLeft();
  for (const FormatCase& f : kFormats) {
    QImage image(view.width() + 12, view.height() + 10, f.format);
    image.fill(QColor::fromRgb(kUntouched));
    view.render(&image, offset, region);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QPoint at = QPoint(x, y) - shift;
        const TColor expected =
            region.contains(at) ? TTestWindow::StartColour(at.x(), at.y()) : RGB(0x12, 0x34, 0x56);
        ASSERT_EQ(Shown(image, x, y), expected) << f.name << " at " << x << ", " << y;
      }
    }
  }
}

}  // namespace
