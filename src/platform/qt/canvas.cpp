// The canvas widget and the drawing of rectangles and lines on it.
#include "platform/qt/canvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cstdlib>

#include "platform/qt/event_queue.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/registry.h"
#include "platform/window.h"
#include "platform/canvas.h"

namespace platform {

namespace qt {

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
  // The image covers every pixel; the toolkit need not clear anything first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void Canvas::Changed(const QRect& rect) { update(rect & image_.rect()); }

void Canvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), image_, event->rect());
}

// A new size keeps what was drawn and asks the program to draw the rest.
void Canvas::resizeEvent(QResizeEvent* event) {
  QImage resized(event->size(), QImage::Format_RGB32);
  resized.fill(palette().window().color());
  if (!image_.isNull()) {
    QPainter painter(&resized);
    painter.drawImage(0, 0, image_);
  }
  image_ = resized;
  if (window_ != kNoWindow && isVisible()) {
    Event paint;
    paint.kind = EventKind::Paint;
    paint.window = window_;
    Enqueue(paint);
  }
}

}  // namespace qt

void FillRect(WindowHandle window, Rect rect, Rgb colour) {
  qt::Canvas* canvas = qt::CanvasOf(window);
  if (canvas == nullptr) return;
  QRect asked = qt::ToQRect(rect);
  if (asked.isEmpty()) return;  // right of left or bottom above top: nothing
  QRect area = asked & canvas->Image().rect();
  if (area.isEmpty()) return;
  QPainter painter(&canvas->Image());
  painter.fillRect(area, qt::ToQColor(colour));
  painter.end();
  canvas->Changed(area);
}

// Bresenham's line, stopping before the end point.
void DrawLine(WindowHandle window, Point from, Point to, Rgb colour) {
  qt::Canvas* canvas = qt::CanvasOf(window);
  if (canvas == nullptr || from == to) return;
  QImage& image = canvas->Image();
  const QRgb pixel = qt::ToQColor(colour).rgb();
  const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
  const int stepX = from.x < to.x ? 1 : -1, stepY = from.y < to.y ? 1 : -1;
  int error = dx + dy;
  int x = from.x, y = from.y;
  while (x != to.x || y != to.y) {
    if (image.valid(x, y)) image.setPixel(x, y, pixel);
    int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += stepX;
    }
    if (doubled <= dx) {
      error += dx;
      y += stepY;
    }
  }
  canvas->Changed(QRect(QPoint(std::min(from.x, to.x), std::min(from.y, to.y)),
                        QPoint(std::max(from.x, to.x), std::max(from.y, to.y))));
}

}  // namespace platform
