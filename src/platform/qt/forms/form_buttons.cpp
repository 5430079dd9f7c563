// Picture and push buttons: each paints its up face, or its down face
// while it is held down (by the mouse, the space bar or the program), and
// the focus mark over it while it holds the keyboard focus.
#include "platform/qt/forms/form_buttons.h"

#include <QPainter>
#include <QPixmap>

#include "platform/qt/events/event_queue.h"
#include "platform/qt/forms/form_faces.h"
#include "platform/qt/pictures.h"

namespace platform::qt {

namespace {

QImage ImageOf(const Picture& picture, qreal ratio) {
  return PictureImage(picture, ratio).convertToFormat(QImage::Format_RGB32);
}

// The focus mark, as desktop buttons draw it: a rectangle of black dots,
// every other pixel, this far inside the face's edges.
constexpr int kFocusMarkInset = 3;

void DrawFocusMark(QPainter& p, const QRect& face) {
  const QRect mark =
      face.adjusted(kFocusMarkInset, kFocusMarkInset, -kFocusMarkInset, -kFocusMarkInset);
  auto dot = [&p, &mark](int x, int y) {
    if ((x - mark.left() + y - mark.top()) % 2 == 0) p.fillRect(x, y, 1, 1, Qt::black);
  };
  for (int x = mark.left(); x <= mark.right(); ++x) {
    dot(x, mark.top());
    dot(x, mark.bottom());
  }
  for (int y = mark.top() + 1; y < mark.bottom(); ++y) {
    dot(mark.left(), y);
    dot(mark.right(), y);
  }
}

}  // namespace

PictureButton::PictureButton(QWidget* form, Picture up, Picture down)
    : QAbstractButton(form), up_(up), down_(down) {
  setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  if (ratio != imageRatio_) {
    upImage_ = ImageOf(up_, ratio);
    downImage_ = ImageOf(down_, ratio);
    imageRatio_ = ratio;
  }
  QPainter p(this);
  p.drawImage(QPoint(0, 0), isDown() ? downImage_ : upImage_);
  if (hasFocus()) DrawFocusMark(p, rect());
}

FaceButton::FaceButton(QWidget* form, StandardButton meaning)
    : QAbstractButton(form), meaning_(meaning) {
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(MeaningWord(meaning));
}

void FaceButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(QPoint(0, 0), StandardFace(meaning_, isDown() ? FacePosition::Down : FacePosition::Up,
                                         size(), devicePixelRatioF()));
  if (hasFocus()) DrawFocusMark(p, rect());
}

void ConnectButton(QAbstractButton* button, WindowHandle form, int id) {
  QObject::connect(button, &QAbstractButton::clicked, [form, id] {
    Event event;
    event.kind = EventKind::Button;
    event.window = form;
    event.code = id;
    Enqueue(event);
  });
}

}  // namespace platform::qt
