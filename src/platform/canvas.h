// Drawing on a window's canvas. The program owns every coordinate and
// colour; drawing is immediate, in client coordinates, and stays on the
// canvas until drawn over.
#pragma once

#include <algorithm>
#include <string_view>

#include "platform/types.h"

namespace platform {

void FillRect(WindowHandle window, Rect rect, Rgb colour);
// A one-pixel line from `from` towards `to`; the end point itself is not drawn.
void DrawLine(WindowHandle window, Point from, Point to, Rgb colour);
// The pixels a line may touch: exactly those of a level or upright line,
// which ends before its end point; the whole box of both points otherwise.
inline Rect LineBounds(Point from, Point to) {
  Rect box{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1,
           std::max(from.y, to.y) + 1};
  if (from.y == to.y) {
    if (to.x > from.x)
      --box.right;
    else
      ++box.left;
  } else if (from.x == to.x) {
    if (to.y > from.y)
      --box.bottom;
    else
      ++box.top;
  }
  return box;
}
// One line of text in the rectangle, cut at its edges.
void DrawText(WindowHandle window, Rect rect, std::string_view text, const Font& font,
              const TextStyle& style);
FontMetrics MeasureFont(const Font& font);

}  // namespace platform
