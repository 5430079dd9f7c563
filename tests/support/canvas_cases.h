// One table of drawing cases for both platforms: each case draws on a
// window's canvas and names the drawings the screen comes to show. The Qt
// canvas test reads them from the pixels, the scripted platform's test from
// the transcript, so that the scripted canvas cannot drift from Qt's: what
// falls off the canvas, an empty rectangle, and a fill that covers what
// waits under it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/types.h"

namespace canvas_cases {

struct Drawing {
  enum class Kind { Fill, Line, Text };
  Kind kind = Kind::Fill;
  platform::Rect rect;       // a fill's or a text's
  platform::Point from, to;  // a line's
  platform::Rgb colour;      // each drawing of a case has its own; never white
};

inline Drawing Fill(platform::Rect rect, platform::Rgb colour) {
  return Drawing{Drawing::Kind::Fill, rect, {}, {}, colour};
}
inline Drawing Line(platform::Point from, platform::Point to, platform::Rgb colour) {
  return Drawing{Drawing::Kind::Line, {}, from, to, colour};
}
// Drawn opaque, in its own colour on its own colour, so that every pixel of
// its cells shows which text it is.
inline Drawing Text(platform::Rect rect, platform::Rgb colour) {
  return Drawing{Drawing::Kind::Text, rect, {}, {}, colour};
}
inline constexpr char kText[] = "MMMMMM";
inline const platform::Font kTextFont{"Arial", 14, 400};

struct Case {
  std::string name;
  std::vector<Drawing> drawings;  // in one frame, on a white canvas
  std::set<int> shown;            // the indices of the drawings the screen shows
};

inline constexpr platform::Rgb kRed{255, 0, 0};
inline constexpr platform::Rgb kBlue{0, 0, 255};

// The cases on a canvas of the given size (the window's client area).
inline std::vector<Case> Cases(platform::Size canvas) {
  const int w = canvas.width, h = canvas.height;
  return {
      {"a fill on the canvas shows", {Fill({10, 10, 20, 20}, kRed)}, {0}},
      {"a fill with its right edge left of its left, or no height, draws nothing",
       {Fill({50, 50, 40, 60}, kRed), Fill({5, 30, 25, 30}, kBlue)},
       {}},
      {"a fill wholly off the canvas draws nothing",
       {Fill({w + 10, 0, w + 20, 10}, kRed), Fill({-20, -20, 0, 0}, kBlue)},
       {}},
      {"a fill over part of a drawing leaves it showing",
       {Fill({10, 10, 30, 30}, kRed), Fill({20, 20, 40, 40}, kBlue)},
       {0, 1}},
      {"a fill over the part of a line on the canvas drops the line",
       {Line({-10, 5}, {30, 5}, kRed), Fill({0, 0, 40, 10}, kBlue)},
       {1}},
      {"a fill partly off the canvas drops a text whose part on the canvas it covers",
       {Text({-30, 20, 30, 40}, kRed), Fill({-5, 15, 40, 45}, kBlue)},
       {1}},
      {"a line that runs off the canvas shows its part on it",
       {Line({w - 5, 3}, {w + 20, 3}, kRed)},
       {0}},
      {"a line wholly off the canvas draws nothing",
       {Line({-10, -5}, {-1, -5}, kRed), Line({5, h + 2}, {30, h + 9}, kBlue)},
       {}},
      {"a text wholly off the canvas, or in an empty rectangle, draws nothing",
       {Text({w + 1, 0, w + 80, 20}, kRed), Text({10, 10, 10, 30}, kBlue)},
       {}},
  };
}

// Draws one drawing of a case on the window, on whichever platform runs.
inline void Draw(platform::WindowHandle window, const Drawing& drawing) {
  switch (drawing.kind) {
    case Drawing::Kind::Fill:
      platform::FillRect(window, drawing.rect, drawing.colour);
      break;
    case Drawing::Kind::Line:
      platform::DrawLine(window, drawing.from, drawing.to, drawing.colour);
      break;
    case Drawing::Kind::Text: {
      platform::TextStyle style;
      style.foreground = style.background = drawing.colour;
      style.centreVertically = false;
      platform::DrawText(window, drawing.rect, kText, kTextFont, style);
      break;
    }
  }
}

}  // namespace canvas_cases
