// Picture and push buttons: each paints its up face, or its down face
// while it is held down (by the mouse, the space bar or the program).
#include "platform/qt/forms/form_buttons.h"

#include <QPainter>
#include <QPixmap>

#include "platform/qt/events/event_queue.h"
#include "platform/qt/forms/form_faces.h"

namespace platform::qt {

namespace {

QImage ImageOf(XpmImage xpm) {
  return xpm == nullptr ? QImage() : QPixmap(xpm).toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

PictureButton::PictureButton(QWidget* form, XpmImage up, XpmImage down)
    : QAbstractButton(form), up_(ImageOf(up)), down_(ImageOf(down)) {
  setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, isDown() ? down_ : up_);
}

FaceButton::FaceButton(QWidget* form, StandardButton meaning)
    : QAbstractButton(form), meaning_(meaning) {
  setFocusPolicy(Qt::StrongFocus);
}

void FaceButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0,
              StandardFace(meaning_, isDown() ? FacePosition::Down : FacePosition::Up, size()));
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
