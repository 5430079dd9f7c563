// What a one-line text shows once the menu-prefix rule is applied: for the
// text drawn on a canvas and for the same text read by a screen reader.
#pragma once

#include <QString>
#include <string_view>
#include <vector>

namespace platform::qt {

// The characters to show and the positions of those to underline.
struct ShownText {
  QString characters;
  std::vector<int> underlined;
};

// With prefix, "&&" shows "&", "&x" shows x underlined and a last lone "&"
// shows nothing. Control characters (a line break in a one-line text) show
// as blanks.
ShownText Shown(std::string_view utf8, bool prefix);

}  // namespace platform::qt
