// Text on a canvas: one line in a rectangle, aligned, cut at its edges,
// with the menu-prefix rule where asked for; and the measures of a font.
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <vector>

#include "platform/qt/canvas.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/registry.h"
#include "platform/window.h"
#include "platform/canvas.h"

namespace platform {

namespace {

// The characters to show and the positions of those to underline.
struct ShownText {
  QString characters;
  std::vector<int> underlined;
};

// "&&" shows "&"; "&x" shows x underlined; a last lone "&" shows nothing.
// Control characters (a line break in a one-line text) show as blanks.
ShownText Shown(std::string_view utf8, bool prefix) {
  QString text = qt::ToQString(utf8);
  ShownText shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text[i];
    if (prefix && c == u'&') {
      if (i + 1 < text.size() && text[i + 1] == u'&') {
        shown.characters += u'&';
        ++i;
      } else if (i + 1 < text.size()) {
        shown.underlined.push_back(static_cast<int>(shown.characters.size()));
      }
      continue;
    }
    shown.characters += c.unicode() < 0x20 ? QChar(u' ') : c;
  }
  return shown;
}

// A text wider than the box starts left of it unless left-aligned: 130 pixels in a box of 100
// start at -15 when centred and at -30 when right-aligned, so the clip cuts both ends or just the
// start.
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

void DrawText(WindowHandle window, Rect rect, std::string_view text, const Font& font,
              const TextStyle& style) {
  qt::Canvas* canvas = qt::CanvasOf(window);
  if (canvas == nullptr) return;
  QRect box = QRect(QPoint(rect.left, rect.top), QSize(rect.Width(), rect.Height()));
  if (box.isEmpty()) return;
  const QFont qfont = qt::QtFont(font);
  const QFontMetrics metrics(qfont);
  const ShownText shown = Shown(text, style.prefix);
  const int width = metrics.horizontalAdvance(shown.characters);
  const int height = metrics.ascent() + metrics.descent();
  const int x = AlignedLeft(box, width, style.align);
  const int y = style.centreVertically ? box.top() + (box.height() - height) / 2 : box.top();
  const int baseline = y + metrics.ascent();

  QPainter painter(&canvas->Image());
  painter.setClipRect(box);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  if (style.opaque) {
    painter.fillRect(QRect(x, y, width, height) & box, qt::ToQColor(style.background));
  }
  painter.setFont(qfont);
  painter.setPen(qt::ToQColor(style.foreground));
  painter.drawText(QPoint(x, baseline), shown.characters);
  const int lineWidth = std::max(1, metrics.lineWidth());
  for (int position : shown.underlined) {
    int left = x + metrics.horizontalAdvance(shown.characters.left(position));
    int charWidth = metrics.horizontalAdvance(shown.characters.mid(position, 1));
    painter.fillRect(QRect(left, baseline + metrics.underlinePos(), charWidth, lineWidth),
                     qt::ToQColor(style.foreground));
  }
  painter.end();
  canvas->Changed(box);
}

FontMetrics MeasureFont(const Font& font) {
  const QFontMetrics metrics(qt::QtFont(font));
  // The height leaves out the leading and so equals the cell height RasteriseText centres by.
  return FontMetrics{metrics.ascent() + metrics.descent(), metrics.leading(),
                     metrics.averageCharWidth()};
}

}  // namespace platform
