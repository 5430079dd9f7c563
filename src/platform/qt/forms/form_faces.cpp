// Drawing the five standard faces, in the face's own pixels scaled to the
// device's. No shape is antialiased: at a scale of 1 every pixel of a face
// has one of a few flat colours, as the picture buttons' have; at other
// scales the word is, as all text is (fonts.h).
#include "platform/qt/forms/form_faces.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include "platform/qt/fonts.h"

namespace platform::qt {

namespace {

const QColor kFaceGrey(192, 192, 192);
const QColor kEdgeDark(128, 128, 128);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kDarkRed(128, 0, 0);

enum class Symbol { Tick, Cross, NoEntry, Stop };

struct FaceLook {
  StandardButton meaning;
  Symbol symbol;
  const char* word;
};
constexpr FaceLook kLooks[] = {
    {StandardButton::Ok, Symbol::Tick, "OK"},
    {StandardButton::Cancel, Symbol::Cross, "Cancel"},
    {StandardButton::Yes, Symbol::Tick, "Yes"},
    {StandardButton::No, Symbol::NoEntry, "No"},
    {StandardButton::Abort, Symbol::Stop, "Abort"},
};

const FaceLook& LookOf(StandardButton meaning) {
  for (const FaceLook& look : kLooks) {
    if (look.meaning == meaning) return look;
  }
  return kLooks[0];
}

// The symbol in the square box.
void DrawSymbol(QPainter& p, Symbol symbol, const QRect& box) {
  QPen pen(symbol == Symbol::Tick ? kGreen : kRed, 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  switch (symbol) {
    case Symbol::Tick:
      p.setPen(pen);
      p.drawPolyline(QPolygon({box.topLeft() + QPoint(2, box.height() / 2),
                               box.topLeft() + QPoint(box.width() / 3, box.height() - 3),
                               box.topRight() + QPoint(-2, 3)}));
      break;
    case Symbol::Cross:
      p.setPen(pen);
      p.drawLine(box.topLeft() + QPoint(3, 3), box.bottomRight() - QPoint(3, 3));
      p.drawLine(box.topRight() + QPoint(-3, 3), box.bottomLeft() + QPoint(3, -3));
      break;
    case Symbol::NoEntry:
      p.setPen(QPen(kRed, 3));
      p.drawEllipse(box.adjusted(2, 2, -2, -2));
      p.drawLine(box.topLeft() + QPoint(5, 5), box.bottomRight() - QPoint(5, 5));
      break;
    case Symbol::Stop: {
      QRect r = box.adjusted(1, 1, -1, -1);
      int c = r.width() * 3 / 10;
      QPolygon octagon({QPoint(r.left() + c, r.top()), QPoint(r.right() - c, r.top()),
                        QPoint(r.right(), r.top() + c), QPoint(r.right(), r.bottom() - c),
                        QPoint(r.right() - c, r.bottom()), QPoint(r.left() + c, r.bottom()),
                        QPoint(r.left(), r.bottom() - c), QPoint(r.left(), r.top() + c)});
      p.setPen(Qt::black);
      p.setBrush(kDarkRed);
      p.drawPolygon(octagon);
      p.fillRect(QRect(r.left() + 4, r.center().y() - 1, r.width() - 8, 3), Qt::white);
      break;
    }
  }
}

// The raised edge of an up face, or the sunk edge of a down face.
void DrawEdge(QPainter& p, const QSize& size, FacePosition position) {
  int w = size.width(), h = size.height();
  bool up = position == FacePosition::Up;
  p.setPen(up ? Qt::white : Qt::black);
  p.drawLine(0, 0, w - 1, 0);
  p.drawLine(0, 0, 0, h - 1);
  p.setPen(up ? Qt::black : Qt::white);
  p.drawLine(1, h - 1, w - 1, h - 1);
  p.drawLine(w - 1, 1, w - 1, h - 1);
  p.setPen(kEdgeDark);
  if (up) {
    p.drawLine(1, h - 2, w - 2, h - 2);
    p.drawLine(w - 2, 1, w - 2, h - 2);
  } else {
    p.drawLine(1, 1, w - 2, 1);
    p.drawLine(1, 1, 1, h - 2);
  }
}

}  // namespace

QString MeaningWord(StandardButton meaning) { return QString::fromLatin1(LookOf(meaning).word); }

QImage StandardFace(StandardButton meaning, FacePosition position, QSize size,
                    qreal devicePixelRatio) {
  QImage face(size * devicePixelRatio, QImage::Format_RGB32);
  face.setDevicePixelRatio(devicePixelRatio);
  face.fill(kFaceGrey);
  QPainter p(&face);
  p.setRenderHint(QPainter::Antialiasing, false);
  // Pressed, the motif moves one pixel right and down.
  int shift = position == FacePosition::Down ? 1 : 0;
  const FaceLook& look = LookOf(meaning);
  constexpr int side = 16;
  QRect symbolBox(5 + shift, (size.height() - side) / 2 + shift, side, side);
  DrawSymbol(p, look.symbol, symbolBox);
  p.setFont(QtFont(Font{"Arial", -11, 700}));
  p.setPen(Qt::black);
  QRect wordBox(symbolBox.right() + 2, shift, size.width() - symbolBox.right() - 5, size.height());
  p.drawText(wordBox, Qt::AlignCenter, QString::fromLatin1(look.word));
  DrawEdge(p, size, position);
  return face;
}

}  // namespace platform::qt
