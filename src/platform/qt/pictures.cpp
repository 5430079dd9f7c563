// The pictures as images, pixmaps and icons, at the resolution of the
// screen that shows them.
#include "platform/qt/pictures.h"

namespace platform::qt {

namespace {

// Turns XPM data into Qt images that carry their device pixel ratio: Drawn decodes and marks them,
// Tile cuts a square and marks it again, IconOf gathers both drawings in one icon. A missing
// drawing passes through as a null image, which IconOf leaves out.
constexpr qreal kDoubled = 2.0;

QImage Drawn(XpmImage xpm, qreal ratio) {
  if (xpm == nullptr) return QImage();
  // Goes through QPixmap, so the application object must exist first.
  QImage image = QPixmap(xpm).toImage();
  image.setDevicePixelRatio(ratio);
  return image;
}

QImage Tile(const QImage& strip, int index, int side) {
  // copy counts in device pixels: side 16 on a doubled strip gives 32, so index 3 starts at x =
  // 96.
  const int pixels = qRound(side * strip.devicePixelRatio());
  QImage tile = strip.copy(index * pixels, 0, pixels, pixels);
  tile.setDevicePixelRatio(strip.devicePixelRatio());
  return tile;
}

QIcon IconOf(const QImage& normal, const QImage& doubled) {
  QIcon icon;
  if (!normal.isNull()) icon.addPixmap(QPixmap::fromImage(normal));
  if (!doubled.isNull()) icon.addPixmap(QPixmap::fromImage(doubled));
  return icon;
}

}  // namespace

QImage PictureImage(const Picture& picture, qreal devicePixelRatio) {
  // A ratio of 1.5 also gets the doubled drawing, still marked 2.0.
  if (devicePixelRatio > 1.0 && picture.doubled != nullptr) return Drawn(picture.doubled, kDoubled);
  return Drawn(picture.normal, 1.0);
}

QPixmap PicturePixmap(const Picture& picture, qreal devicePixelRatio) {
  return QPixmap::fromImage(PictureImage(picture, devicePixelRatio));
}

QIcon PictureIcon(const Picture& picture) {
  return IconOf(Drawn(picture.normal, 1.0), Drawn(picture.doubled, kDoubled));
}

QIcon StripTileIcon(const Picture& strip, int index, int side) {
  QImage normal = Drawn(strip.normal, 1.0), doubled = Drawn(strip.doubled, kDoubled);
  return IconOf(normal.isNull() ? normal : Tile(normal, index, side),
                doubled.isNull() ? doubled : Tile(doubled, index, side));
}

}  // namespace platform::qt
