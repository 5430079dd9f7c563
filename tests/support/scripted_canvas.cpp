// Drawing on the script: fills, lines and texts written to the transcript
// when the configuration records drawing; fonts measured by a fixed rule.
#include <string>
#include "platform/canvas.h"

#include "script_state.h"

namespace platform {

using script::Quote;
using script::Record;
using script::Coords;
using script::S;
using script::WindowName;

namespace {

const char* AlignName(Align align) {
  switch (align) {
    case Align::Left: return "left";
    case Align::Centre: return "centre";
    case Align::Right: return "right";
  }
  return "?";
}

}  // namespace

void FillRect(WindowHandle window, Rect rect, Rgb colour) {
  if (!S().config.recordDrawing) return;
  Record("fill " + WindowName(window) + " " + Coords(rect) + " " + script::FormatRgb(colour));
}

void DrawLine(WindowHandle window, Point from, Point to, Rgb colour) {
  if (!S().config.recordDrawing) return;
  Record("line " + WindowName(window) + " " + Coords(from) + "-" + Coords(to) + " " +
         script::FormatRgb(colour));
}

void DrawText(WindowHandle window, Rect rect, std::string_view text, const Font& font,
              const TextStyle& style) {
  if (!S().config.recordDrawing) return;
  Record("text " + WindowName(window) + " " + Coords(rect) + " " + AlignName(style.align) + " " +
         font.face + "/" + std::to_string(font.height) + " " + script::FormatRgb(style.foreground) +
         (style.opaque ? " on " + script::FormatRgb(style.background) : std::string(" clear")) +
         (style.prefix ? " prefix " : " ") + Quote(text));
}

// Deterministic metrics: a cell as high as asked, characters half as wide.
FontMetrics MeasureFont(const Font& font) {
  int cell = font.height >= 0 ? font.height : -font.height + 3;
  return FontMetrics{cell, 0, cell / 2};
}

}  // namespace platform
