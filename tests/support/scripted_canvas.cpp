// Drawing on the script: fills, lines and texts written to the transcript
// when the configuration records drawing; fonts measured by a fixed rule.
// As on Qt, drawing waits for the next frame, only what falls on the
// window's canvas counts, and a fill drops what waits under it: the
// transcript holds what the screen came to show.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>
#include "platform/canvas.h"
#include "platform/window.h"
#include "script_state.h"

namespace platform {

using script::Coords;
using script::Quote;
using script::Record;
using script::S;
using script::WindowName;

namespace {

bool Within(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool IsEmpty(const Rect& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// The part of rect on the window's canvas, which is its client area: what
// the Qt canvas keeps of a drawing, and what a later fill must cover to
// drop it.
Rect OnCanvas(WindowHandle window, const Rect& rect) {
  const Size canvas = ClientSize(window);
  return Rect{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, canvas.width),
              std::min(rect.bottom, canvas.height)};
}

void Wait(WindowHandle window, Rect bounds, std::string line) {
  S().waitingDrawing.push_back(script::WaitingDrawing{window, bounds, std::move(line)});
}

const char* AlignName(Align align) {
  switch (align) {
    case Align::Left:
      return "left";
    case Align::Centre:
      return "centre";
    case Align::Right:
      return "right";
  }
  return "?";
}

}  // namespace

// As on Qt, a fill of an empty rectangle, or of one wholly off the canvas,
// draws nothing and drops nothing.
void FillRect(WindowHandle window, Rect rect, Rgb colour) {
  if (!S().config.recordDrawing || IsEmpty(rect)) return;
  const Rect area = OnCanvas(window, rect);
  if (IsEmpty(area)) return;
  std::vector<script::WaitingDrawing>& waiting = S().waitingDrawing;
  std::erase_if(waiting, [&](const script::WaitingDrawing& drawing) {
    return drawing.window == window && Within(drawing.bounds, area);
  });
  Wait(window, area,
       "fill " + WindowName(window) + " " + Coords(rect) + " " + script::FormatRgb(colour));
}

void DrawLine(WindowHandle window, Point from, Point to, Rgb colour) {
  if (!S().config.recordDrawing) return;
  if (from == to) return;
  const Rect area = OnCanvas(window, LineBounds(from, to));
  if (IsEmpty(area)) return;
  Wait(window, area,
       "line " + WindowName(window) + " " + Coords(from) + "-" + Coords(to) + " " +
           script::FormatRgb(colour));
}

void DrawText(WindowHandle window, Rect rect, std::string_view text, const Font& font,
              const TextStyle& style) {
  if (!S().config.recordDrawing || IsEmpty(rect)) return;
  const Rect area = OnCanvas(window, rect);
  if (IsEmpty(area)) return;
  Wait(window, area,
       "text " + WindowName(window) + " " + Coords(rect) + " " + AlignName(style.align) + " " +
           font.face + "/" + std::to_string(font.height) + " " +
           script::FormatRgb(style.foreground) +
           (style.opaque ? " on " + script::FormatRgb(style.background) : std::string(" clear")) +
           (style.prefix ? " prefix " : " ") + Quote(text));
}

// Deterministic metrics: a cell as high as asked, characters half as wide.
FontMetrics MeasureFont(const Font& font) {
  int cell = font.height >= 0 ? font.height : -font.height + 3;
  return FontMetrics{cell, 0, cell / 2};
}

}  // namespace platform

namespace script {

void ShowFrame() {
  std::vector<WaitingDrawing> waiting = std::move(S().waitingDrawing);
  S().waitingDrawing.clear();
  for (WaitingDrawing& drawing : waiting) Record(std::move(drawing.line));
}

void DropDrawing(platform::WindowHandle window) {
  std::erase_if(S().waitingDrawing,
                [window](const WaitingDrawing& drawing) { return drawing.window == window; });
}

}  // namespace script
