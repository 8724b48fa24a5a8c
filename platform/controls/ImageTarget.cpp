/*
 * Decides whether a painter's output amounts to plain writes into a QImage, through a chain of
 * checks that give up with nullopt at the first mismatch. Their order matters: the engine gives
 * the device, and only the device's type makes the cast to QImage valid.
 */
#include "ImageTarget.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace controls {

std::optional<ImageTarget> ImageTargetOf(const QPainter& painter) {
  QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return std::nullopt;
  QPaintDevice* device = engine->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return std::nullopt;
  auto* image = static_cast<QImage*>(device);
  // Shared pixels would be copied at the first write, away from those the painter draws into.
  if (!image->isDetached()) return std::nullopt;
  switch (image->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
      break;
    default:
      return std::nullopt;
  }
  if (painter.hasClipping() || painter.opacity() != 1.0 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
    return std::nullopt;
  }
  // A shift of (12.0, 30.0) passes and becomes the origin (12, 30); 12.5 is turned away, as the
  // casts below would cut it to 12.
  const QTransform& transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxTranslate || transform.dx() != std::round(transform.dx()) ||
      transform.dy() != std::round(transform.dy())) {
    return std::nullopt;
  }
  // No system clip means the whole device.
  const QRegion system = engine->systemClip();
  return ImageTarget{image,
                     QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy())),
                     system.isEmpty() ? QRegion(image->rect()) : system & image->rect()};
}

}  // namespace controls
