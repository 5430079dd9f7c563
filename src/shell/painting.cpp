// The main window's painted client area: the band under the toolbar, the
// three sunken panels of the status bar, the status line, the date and
// the clock.
#include "shell/painting.h"

#include <string>

#include "platform/events.h"
#include "platform/system.h"
#include "platform/window.h"
#include "platform/canvas.h"
#include "shell/colours.h"
#include "shell/mainwindow.h"
#include "shell/state.h"
#include "shell/textrules.h"

namespace {

using platform::Point;
using platform::Rect;
using platform::Rgb;

const platform::Font kStatusFont{"Arial", 14, 400};

// The lines under the toolbar band, one pixel each, from x 0 to W.
struct BandLine {
  int y;
  Rgb colour;
};
constexpr BandLine kBandLines[] = {{36, colour::White}, {37, colour::Grey}, {40, colour::Black}};

// The status bar's panels, from y H - 22 to H - 2. Their x edges and text
// rectangles are measured from the client width W.
struct Panel {
  int leftFromRight;   // x1 = W - leftFromRight (W when the panel starts at 0)
  int rightFromRight;  // x2 = W - rightFromRight
  int textLeft;        // the text rectangle's left edge, from x1
  platform::Align align;
};
enum PanelIndex { kMessagePanel, kDatePanel, kClockPanel };
constexpr Panel kPanels[] = {
    {-1, 200, 7, platform::Align::Left},
    {200, 80, 0, platform::Align::Centre},
    {80, 0, 0, platform::Align::Centre},
};
constexpr int kPanelTop = 22, kPanelBottom = 2;  // from H
constexpr int kTextTop = 18, kTextBottom = 5;    // from H

int PanelLeft(const Panel& panel, int w) { return panel.leftFromRight < 0 ? 0 : w - panel.leftFromRight; }

Rect PanelRect(PanelIndex index) {
  const platform::Size client = g_shell.clientSize;
  const Panel& panel = kPanels[index];
  return Rect{PanelLeft(panel, client.width), client.height - kPanelTop,
              client.width - panel.rightFromRight, client.height - kPanelBottom};
}

Rect PanelTextRect(PanelIndex index) {
  const platform::Size client = g_shell.clientSize;
  const Panel& panel = kPanels[index];
  int left = PanelLeft(panel, client.width) + panel.textLeft;
  return Rect{left, client.height - kTextTop, client.width - panel.rightFromRight,
              client.height - kTextBottom};
}

// A sunken panel: filled, white along its inner bottom and right, grey
// along its inner left and top, black along its top edge.
void DrawPanel(Rect r) {
  platform::WindowHandle w = g_shell.mainWindow;
  platform::FillRect(w, r, colour::LightGrey);
  Point bottomLeft{r.left + 3, r.bottom - 1}, bottomRight{r.right - 3, r.bottom - 1};
  Point topLeft{r.left + 3, r.top + 3}, topRight{r.right - 3, r.top + 3};
  platform::DrawLine(w, bottomLeft, bottomRight, colour::White);
  platform::DrawLine(w, bottomRight, topRight, colour::White);
  platform::DrawLine(w, bottomLeft, topLeft, colour::Grey);
  platform::DrawLine(w, topLeft, topRight, colour::Grey);
  platform::DrawLine(w, Point{r.left, r.top}, Point{r.right, r.top}, colour::Black);
}

void DrawPanelText(PanelIndex index, std::string_view text, Rgb colour) {
  platform::TextStyle style{colour, colour::LightGrey, true, kPanels[index].align, true, true};
  platform::DrawText(g_shell.mainWindow, PanelTextRect(index), text, kStatusFont, style);
}

std::string ClockText() {
  platform::LocalTime now = platform::Now();
  return TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second);
}

}  // namespace

void RepaintMainWindow() {
  if (g_shell.mainWindow == platform::kNoWindow) return;
  RefreshClientArea();
  platform::WindowHandle w = g_shell.mainWindow;
  const platform::Size client = g_shell.clientSize;
  platform::FillRect(w, Rect{0, 0, client.width, client.height}, colour::LightGrey);
  for (const BandLine& line : kBandLines) {
    platform::DrawLine(w, Point{0, line.y}, Point{client.width, line.y}, line.colour);
  }
  for (PanelIndex panel : {kMessagePanel, kDatePanel, kClockPanel}) DrawPanel(PanelRect(panel));
}

void DrawClock() {
  if (g_shell.mainWindow == platform::kNoWindow) return;
  DrawPanelText(kDatePanel, g_shell.dateText, colour::Blue);
  DrawPanelText(kClockPanel, ClockText(), colour::Blue);
}

void ShowStatus(std::string_view text, Rgb colour) {
  if (g_shell.mainWindow == platform::kNoWindow) return;
  DrawPanel(PanelRect(kMessagePanel));
  DrawPanelText(kMessagePanel, text, colour);
}

void FlashStatus(std::string_view text, Rgb colour, int ticks) {
  ShowStatus(text, colour);
  platform::WaitMs(ticks * kTickMs);
  ClearStatus();
}

void ClearStatus() {
  if (g_shell.mainWindow == platform::kNoWindow) return;
  DrawPanel(PanelRect(kMessagePanel));
}

