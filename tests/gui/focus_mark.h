// How a button's face shows that the button holds the keyboard focus, as
// the pixel tests expect it.
#pragma once

#include <QImage>

namespace qt_test {

// The face with the focus mark: black dots on every other pixel of a
// rectangle three pixels inside its edges, starting at its corner.
inline QImage WithFocusMark(QImage face) {
  const QRect mark = face.rect().adjusted(3, 3, -3, -3);
  for (int y = mark.top(); y <= mark.bottom(); ++y) {
    for (int x = mark.left(); x <= mark.right(); ++x) {
      bool edge = x == mark.left() || x == mark.right() || y == mark.top() || y == mark.bottom();
      if (edge && (x - mark.left() + y - mark.top()) % 2 == 0) face.setPixel(x, y, qRgb(0, 0, 0));
    }
  }
  return face;
}

}  // namespace qt_test
