// The menu-prefix rule applied to a one-line text.
#include "platform/qt/shown_text.h"

#include "platform/qt/qt_convert.h"

namespace platform::qt {

ShownText Shown(std::string_view utf8, bool prefix) {
  QString text = ToQString(utf8);
  ShownText shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text[i];
    if (prefix && c == u'&') {
      if (i + 1 < text.size() && text[i + 1] == u'&') {
        shown.characters += u'&';
        ++i;
      } else if (i + 1 < text.size()) {
        // The position counts shown characters, not source ones: "a&&b&c" shows "a&bc" with 3
        // underlined. The next turn of the loop adds the marked character itself.
        shown.underlined.push_back(static_cast<int>(shown.characters.size()));
      }
      continue;
    }
    shown.characters += c.unicode() < 0x20 ? QChar(u' ') : c;
  }
  return shown;
}

}  // namespace platform::qt
