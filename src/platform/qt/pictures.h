// The program's pictures on screens of any scale: as drawn, pixel for
// pixel, where a pixel is one device pixel, and from their doubled drawing
// where the screen has more device pixels to a pixel.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "platform/types.h"

namespace platform::qt {

// The drawing to show at the device pixel ratio: the doubled one, marked
// as two device pixels a pixel, where the ratio is above 1 and the picture
// has one; else the picture as drawn. Null for no picture.
QImage PictureImage(const Picture& picture, qreal devicePixelRatio);
QPixmap PicturePixmap(const Picture& picture, qreal devicePixelRatio);

// An icon of both drawings; the toolkit takes the one that suits the screen.
QIcon PictureIcon(const Picture& picture);

// The same of a square tile cut from a strip of them side by side; side is
// the tile's size as drawn.
QIcon StripTileIcon(const Picture& strip, int index, int side);

}  // namespace platform::qt
