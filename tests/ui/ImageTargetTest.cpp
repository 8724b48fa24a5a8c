// Which painters a view may write its pixels through itself: only one that draws straight into an
// image of opaque 32-bit words at one pixel to one, shifted by whole pixels, with no clip,
// opacity or composition of its own. Any other must paint as usual, or a view's pixels would land
// scaled wrong, in the wrong format or outside what the painter may change.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "platform/controls/ImageTarget.h"

namespace {

constexpr int kSide = 16;

struct TargetCase {
  const char* name;
  QImage::Format format;
  qreal devicePixelRatio;
  std::function<void(QPainter&)> set;
  bool granted;
  QPoint origin;
};

const TargetCase kCases[] = {
    {"OpaqueWords", QImage::Format_RGB32, 1, [](QPainter&) {}, true, {0, 0}},
    {"Premultiplied", QImage::Format_ARGB32_Premultiplied, 1, [](QPainter&) {}, true, {0, 0}},
    {"Straight alpha", QImage::Format_ARGB32, 1, [](QPainter&) {}, true, {0, 0}},
    {"Shifted by whole pixels",
     QImage::Format_RGB32,
     1,
     [](QPainter& p) { p.translate(3, -2); },
     true,
     {3, -2}},
    {"Three bytes a pixel", QImage::Format_RGB888, 1, [](QPainter&) {}, false, {}},
    {"Sixteen bits a pixel", QImage::Format_RGB16, 1, [](QPainter&) {}, false, {}},
    {"Bytes in the other order", QImage::Format_RGBX8888, 1, [](QPainter&) {}, false, {}},
    {"Scale factor 2", QImage::Format_RGB32, 2, [](QPainter&) {}, false, {}},
    {"Scaled", QImage::Format_RGB32, 1, [](QPainter& p) { p.scale(2, 2); }, false, {}},
    {"Shifted by half a pixel",
     QImage::Format_RGB32,
     1,
     [](QPainter& p) { p.translate(0.5, 0); },
     false,
     {}},
    {"Rotated", QImage::Format_RGB32, 1, [](QPainter& p) { p.rotate(90); }, false, {}},
    {"Its own clip",
     QImage::Format_RGB32,
     1,
     [](QPainter& p) { p.setClipRect(1, 1, 4, 4); },
     false,
     {}},
    {"Half opaque", QImage::Format_RGB32, 1, [](QPainter& p) { p.setOpacity(0.5); }, false, {}},
    {"Another composition",
     QImage::Format_RGB32,
     1,
     [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Xor); },
     false,
     {}},
};

TEST(ImageTarget, GrantedOnlyWhereThePixelsAreThePaintersOwnAtOneToOne) {
  for (const TargetCase& c : kCases) {
    QImage image(kSide, kSide, c.format);
    image.setDevicePixelRatio(c.devicePixelRatio);
    QPainter painter(&image);
    c.set(painter);
    const std::optional<controls::ImageTarget> target = controls::ImageTargetOf(painter);
    ASSERT_EQ(target.has_value(), c.granted) << c.name;
    if (!target) continue;
    EXPECT_EQ(target->image, &image) << c.name;
    EXPECT_EQ(target->origin, c.origin) << c.name;
    EXPECT_EQ(target->clip, QRegion(image.rect())) << c.name;
  }
}

TEST(ImageTarget, NoneForAPainterThatIsNotPainting) {
  QPainter idle;
  EXPECT_FALSE(controls::ImageTargetOf(idle).has_value());
}

}  // namespace
