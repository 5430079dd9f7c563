// Text on a canvas: one line in a rectangle, aligned, cut at its edges,
// with the menu-prefix rule where asked for; and the measures of a font.
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "platform/canvas.h"
#include "platform/qt/canvas/canvas.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/registry.h"
#include "platform/qt/shown_text.h"
#include "platform/window.h"

namespace platform {

namespace {

// A text wider than the box gives a left edge outside it, and the clip in RasteriseText cuts what
// hangs over. In a box at 10, 100 wide, a text of 40 starts at 40 centred and at 70 aligned right;
// one of 140 aligned right starts at -30, so its end stays visible.
int AlignedLeft(const QRect& box, int width, Align align) {
  switch (align) {
    case Align::Left:
      return box.left();
    case Align::Centre:
      return box.left() + (box.width() - width) / 2;
    case Align::Right:
      return box.left() + box.width() - width;
  }
  return box.left();
}

}  // namespace

namespace qt {

void RasteriseText(Canvas& canvas, const Canvas::Drawing& drawing) {
  const Font& font = drawing.font;
  const TextStyle& style = drawing.style;
  // The whole rectangle, not drawing.bounds: a text partly outside the image must be aligned as if
  // all of it showed.
  const QRect box = qt::ToQRect(drawing.rect);
  const QFont qfont = qt::QtFont(font);
  const QFontMetrics metrics(qfont);
  const qt::ShownText shown = qt::Shown(drawing.text, style.prefix);
  // Shaping a text costs more than drawing it: a left-aligned text without
  // underlines is shaped once, by the drawing, with its background filled
  // by the painter's opaque mode.
  const bool measured = style.align != Align::Left || !shown.underlined.empty();
  // The 0 is harmless: it occurs only with left alignment, where AlignedLeft ignores the width.
  const int width = measured ? metrics.horizontalAdvance(shown.characters) : 0;
  const int height = metrics.ascent() + metrics.descent();
  const int x = AlignedLeft(box, width, style.align);
  // In a box 20 high with its top at 0, a text 14 high starts at 3; with an ascent of 11 its
  // baseline is 14. A text taller than the box starts above it and is cut at both edges.
  const int y = style.centreVertically ? box.top() + (box.height() - height) / 2 : box.top();
  const int baseline = y + metrics.ascent();

  QPainter painter(&canvas.Image());
  painter.setClipRect(box);
  painter.setRenderHint(QPainter::TextAntialiasing, qt::TextIsSmoothed());
  // The background goes behind the text's own extent, not the whole box, and has to be filled
  // before the text is drawn over it.
  if (style.opaque && measured) {
    painter.fillRect(QRect(x, y, width, height) & box, qt::ToQColor(style.background));
  } else if (style.opaque) {
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(qt::ToQColor(style.background));
  }
  painter.setFont(qfont);
  painter.setPen(qt::ToQColor(style.foreground));
  painter.drawText(QPoint(x, baseline), shown.characters);
  const int lineWidth = std::max(1, metrics.lineWidth());
  for (int position : shown.underlined) {
    // The advance of the characters before the underlined one gives its offset; x is right for any
    // alignment here, since a text with underlines was measured.
    int left = x + metrics.horizontalAdvance(shown.characters.left(position));
    int charWidth = metrics.horizontalAdvance(shown.characters.mid(position, 1));
    painter.fillRect(QRect(left, baseline + metrics.underlinePos(), charWidth, lineWidth),
                     qt::ToQColor(style.foreground));
  }
}

}  // namespace qt

// Nothing is painted here: the call is copied into a waiting slot, which RasteriseText reads
// later. Slots are reused, so every field that routine reads must be set before Queue().
void DrawText(WindowHandle window, Rect rect, std::string_view text, const Font& font,
              const TextStyle& style) {
  qt::Canvas* canvas = qt::CanvasOf(window);
  if (canvas == nullptr) return;
  QRect box = qt::ToQRect(rect);
  if (box.isEmpty()) return;
  QRect area = box & canvas->Area();
  if (area.isEmpty()) return;
  qt::Canvas::Drawing& drawing = canvas->NextDrawing();
  drawing.kind = qt::Canvas::Drawing::Kind::Text;
  drawing.bounds = area;
  drawing.rect = rect;
  drawing.text.assign(text);
  drawing.font = font;
  drawing.style = style;
  canvas->Queue();
  if (canvas->KeepsRows()) canvas->NoteRow(box, text, style.prefix);
}

// The height is ascent plus descent, the same sum RasteriseText centres by; the leading is
// reported apart.
FontMetrics MeasureFont(const Font& font) {
  const QFontMetrics metrics(qt::QtFont(font));
  return FontMetrics{metrics.ascent() + metrics.descent(), metrics.leading(),
                     metrics.averageCharWidth()};
}

}  // namespace platform
