// The program's texts, colours and rectangles in Qt's types and back:
// texts are UTF-8 on the program's side, colours plain RGB.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace platform::qt {

QString ToQString(std::string_view utf8);
std::string ToUtf8(const QString& text);

QColor ToQColor(Rgb colour);

// The same pixels: right and bottom are just outside both.
QRect ToQRect(const Rect& rect);

}  // namespace platform::qt
