// The canvas widget, its list of waiting drawings, and the drawing of
// rectangles and lines.
#include "platform/qt/canvas/canvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/canvas.h"
#include "platform/qt/events/event_queue.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/registry.h"
#include "platform/window.h"

namespace platform {

namespace qt {

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
  // The image covers every pixel; the toolkit need not clear anything first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

Canvas::Drawing& Canvas::NextDrawing() {
  if (waiting_ == drawings_.size()) drawings_.emplace_back();
  return drawings_[waiting_];
}

void Canvas::Queue() {
  const QRect bounds = drawings_[waiting_].bounds;
  ++waiting_;
  // One request covers many drawings in the same place.
  if (!scheduled_.contains(bounds)) {
    scheduled_ |= bounds;
    update(bounds);
  }
}

void Canvas::DropCovered(const QRect& fill) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < waiting_; ++i) {
    if (fill.contains(drawings_[i].bounds)) continue;
    if (kept != i) std::swap(drawings_[kept], drawings_[i]);
    ++kept;
  }
  waiting_ = kept;
}

void Canvas::Flush() {
  for (std::size_t i = 0; i < waiting_; ++i) {
    const Drawing& drawing = drawings_[i];
    switch (drawing.kind) {
      case Drawing::Kind::Fill:
        RasteriseFill(*this, drawing);
        break;
      case Drawing::Kind::Line:
        RasteriseLine(*this, drawing);
        break;
      case Drawing::Kind::Text:
        RasteriseText(*this, drawing);
        break;
    }
  }
  waiting_ = 0;
}

void Canvas::paintEvent(QPaintEvent* event) {
  Flush();
  AnnouncePanels();
  AnnounceRows();
  scheduled_ = QRect();
  QPainter painter(this);
  const QRect shown = event->rect();
  const qreal ratio = image_.devicePixelRatio();
  if (ratio == 1.0) {
    painter.drawImage(shown, image_, shown);
  } else {  // the image's own pixels under the part to paint
    painter.drawImage(QRectF(shown), image_,
                      QRectF(QPointF(shown.topLeft()) * ratio, QSizeF(shown.size()) * ratio));
  }
}

// The toolkit tells a screen reader of the canvas's focus after this; the
// line at the top takes it over once that is done, as the current item of
// an item view does.
void Canvas::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (keepsRows_) QTimer::singleShot(0, this, [this] { AnnounceTopLine(); });
}

QRect Canvas::Area() const { return QRect(QPoint(0, 0), image_.deviceIndependentSize().toSize()); }

// A new size keeps what was drawn and asks the program to draw the rest.
void Canvas::resizeEvent(QResizeEvent* event) {
  Flush();
  const qreal ratio = devicePixelRatioF();
  QImage resized(event->size() * ratio, QImage::Format_RGB32);
  resized.setDevicePixelRatio(ratio);
  resized.fill(palette().window().color());
  if (!image_.isNull()) {
    QPainter painter(&resized);
    painter.drawImage(QPoint(0, 0), image_);
  }
  image_ = resized;
  if (window_ != kNoWindow && isVisible()) {
    Event paint;
    paint.kind = EventKind::Paint;
    paint.window = window_;
    Enqueue(paint);
  }
}

void RasteriseFill(Canvas& canvas, const Canvas::Drawing& drawing) {
  QPainter painter(&canvas.Image());
  painter.fillRect(drawing.bounds, ToQColor(drawing.colour));
}

// Bresenham's line, stopping before the end point. Each of the program's
// pixels is one pixel of the image at a scale of 1, a square of them at
// other scales.
void RasteriseLine(Canvas& canvas, const Canvas::Drawing& drawing) {
  QImage& image = canvas.Image();
  const Point from = drawing.from, to = drawing.to;
  const QRgb pixel = ToQColor(drawing.colour).rgb();
  const QRect area = canvas.Area();
  std::optional<QPainter> scaled;
  if (image.devicePixelRatio() != 1.0) scaled.emplace(&image);
  auto plot = [&](int x, int y) {
    if (!area.contains(x, y)) return;
    if (scaled) {
      scaled->fillRect(QRect(x, y, 1, 1), QColor::fromRgb(pixel));
    } else {
      image.setPixel(x, y, pixel);
    }
  };
  const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
  const int stepX = from.x < to.x ? 1 : -1, stepY = from.y < to.y ? 1 : -1;
  int error = dx + dy;
  int x = from.x, y = from.y;
  while (x != to.x || y != to.y) {
    plot(x, y);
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
}

}  // namespace qt

void FillRect(WindowHandle window, Rect rect, Rgb colour) {
  qt::Canvas* canvas = qt::CanvasOf(window);
  if (canvas == nullptr) return;
  QRect asked = qt::ToQRect(rect);
  if (asked.isEmpty()) return;  // right of left or bottom above top: nothing
  QRect area = asked & canvas->Area();
  if (area.isEmpty()) return;
  canvas->DropCovered(area);
  if (canvas->KeepsRows()) canvas->ForgetRows(area);
  qt::Canvas::Drawing& drawing = canvas->NextDrawing();
  drawing.kind = qt::Canvas::Drawing::Kind::Fill;
  drawing.bounds = area;
  drawing.colour = colour;
  canvas->Queue();
}

void DrawLine(WindowHandle window, Point from, Point to, Rgb colour) {
  qt::Canvas* canvas = qt::CanvasOf(window);
  if (canvas == nullptr || from == to) return;
  QRect area = qt::ToQRect(LineBounds(from, to)) & canvas->Area();
  if (area.isEmpty()) return;
  qt::Canvas::Drawing& drawing = canvas->NextDrawing();
  drawing.kind = qt::Canvas::Drawing::Kind::Line;
  drawing.bounds = area;
  drawing.from = from;
  drawing.to = to;
  drawing.colour = colour;
  canvas->Queue();
}

}  // namespace platform
