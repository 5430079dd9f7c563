// Drawing on a window's canvas. The program owns every coordinate and
// colour; drawing is immediate, in client coordinates, and stays on the
// canvas until drawn over.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace platform {

void FillRect(WindowHandle window, Rect rect, Rgb colour);
// A one-pixel line from `from` towards `to`; the end point itself is not drawn.
void DrawLine(WindowHandle window, Point from, Point to, Rgb colour);
// One line of text in the rectangle, cut at its edges.
void DrawText(WindowHandle window, Rect rect, std::string_view text, const Font& font,
              const TextStyle& style);
FontMetrics MeasureFont(const Font& font);

}  // namespace platform
