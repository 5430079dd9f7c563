// The main window's painted client area: the band under the toolbar, the
// three sunken panels of the status bar, the status line, the date and
// the clock.
#include "shell/painting.h"

#include <string>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/system.h"
#include "platform/window.h"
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

// The status bar's panels, from y H - 22 to H - 2, in the order of
// platform::Panel. Their x edges and text rectangles are measured from the
// client width W.
struct PanelLayout {
  int leftFromRight;   // x1 = W - leftFromRight (W when the panel starts at 0)
  int rightFromRight;  // x2 = W - rightFromRight
  int textLeft;        // the text rectangle's left edge, from x1
  platform::Align align;
};
constexpr PanelLayout kPanels[] = {
    {-1, 200, 7, platform::Align::Left},
    {200, 80, 0, platform::Align::Centre},
    {80, 0, 0, platform::Align::Centre},
};
constexpr platform::Panel kEveryPanel[] = {platform::Panel::Status, platform::Panel::Date,
                                           platform::Panel::Clock};
constexpr int kPanelTop = 22, kPanelBottom = 2;  // from H
constexpr int kTextTop = 18, kTextBottom = 5;    // from H

const PanelLayout& LayoutOf(platform::Panel panel) { return kPanels[static_cast<int>(panel)]; }

int PanelLeft(const PanelLayout& panel, int w) {
  return panel.leftFromRight < 0 ? 0 : w - panel.leftFromRight;
}

Rect PanelRect(platform::Panel which) {
  const platform::Size client = g_shell.clientSize;
  const PanelLayout& panel = LayoutOf(which);
  return Rect{PanelLeft(panel, client.width), client.height - kPanelTop,
              client.width - panel.rightFromRight, client.height - kPanelBottom};
}

Rect PanelTextRect(platform::Panel which) {
  const platform::Size client = g_shell.clientSize;
  const PanelLayout& panel = LayoutOf(which);
  int left = PanelLeft(panel, client.width) + panel.textLeft;
  return Rect{left, client.height - kTextTop, client.width - panel.rightFromRight,
              client.height - kTextBottom};
}

// A sunken panel, empty: filled, white along its inner bottom and right,
// grey along its inner left and top, black along its top edge.
void DrawEmptyPanel(platform::Panel which) {
  platform::WindowHandle w = g_shell.mainWindow;
  const Rect r = PanelRect(which);
  platform::FillRect(w, r, colour::LightGrey);
  Point bottomLeft{r.left + 3, r.bottom - 1}, bottomRight{r.right - 3, r.bottom - 1};
  Point topLeft{r.left + 3, r.top + 3}, topRight{r.right - 3, r.top + 3};
  platform::DrawLine(w, bottomLeft, bottomRight, colour::White);
  platform::DrawLine(w, bottomRight, topRight, colour::White);
  platform::DrawLine(w, bottomLeft, topLeft, colour::Grey);
  platform::DrawLine(w, topLeft, topRight, colour::Grey);
  platform::DrawLine(w, Point{r.left, r.top}, Point{r.right, r.top}, colour::Black);
}

// Every change of what a panel shows is told to the platform too, for the
// screen reader that cannot read the painted text.
void TellPanelText(platform::Panel which, std::string_view text) {
  platform::SetPanelText(g_shell.mainWindow, which, PanelRect(which), text);
}

void DrawPanelText(platform::Panel which, std::string_view text, Rgb colour) {
  platform::TextStyle style{colour, colour::LightGrey, true, LayoutOf(which).align, true, true};
  platform::DrawText(g_shell.mainWindow, PanelTextRect(which), text, kStatusFont, style);
  TellPanelText(which, text);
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
  for (platform::Panel panel : kEveryPanel) {
    DrawEmptyPanel(panel);
    TellPanelText(panel, "");
  }
}

void DrawClock() {
  if (g_shell.mainWindow == platform::kNoWindow) return;
  DrawPanelText(platform::Panel::Date, g_shell.dateText, colour::Blue);
  DrawPanelText(platform::Panel::Clock, ClockText(platform::Now()), colour::Blue);
}

void ShowStatus(std::string_view text, Rgb colour) {
  if (g_shell.mainWindow == platform::kNoWindow) return;
  DrawEmptyPanel(platform::Panel::Status);
  DrawPanelText(platform::Panel::Status, text, colour);
}

void FlashStatus(std::string_view text, Rgb colour, int ticks) {
  ShowStatus(text, colour);
  platform::WaitMs(ticks * kTickMs);
  ClearStatus();
}

void ClearStatus() {
  if (g_shell.mainWindow == platform::kNoWindow) return;
  DrawEmptyPanel(platform::Panel::Status);
  TellPanelText(platform::Panel::Status, "");
}
