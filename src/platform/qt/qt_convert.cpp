// The conversions between the program's UTF-8 texts, RGB colours and
// rectangles and Qt's, written once for every Qt file.
#include "platform/qt/qt_convert.h"

#include <QByteArray>

namespace platform::qt {

QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToUtf8(const QString& text) {
  QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QColor ToQColor(Rgb colour) { return QColor(colour.r, colour.g, colour.b); }

QRect ToQRect(const Rect& rect) {
  return QRect(QPoint(rect.left, rect.top), QSize(rect.Width(), rect.Height()));
}

}  // namespace platform::qt
