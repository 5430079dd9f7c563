// Picture and push buttons: each paints its up face, or its down face
// while it is held down (by the mouse, the space bar or the program).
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
}

FaceButton::FaceButton(QWidget* form, StandardButton meaning)
    : QAbstractButton(form), meaning_(meaning) {
  setFocusPolicy(Qt::StrongFocus);
}

void FaceButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(QPoint(0, 0), StandardFace(meaning_, isDown() ? FacePosition::Down : FacePosition::Up,
                                         size(), devicePixelRatioF()));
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
