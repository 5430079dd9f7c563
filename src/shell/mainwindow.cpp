// The main window: its making, the painted client area with the three
// status panels, the status line, the date and clock, and the hooks the
// platform calls while the toolkit tracks a menu or shows a tooltip.
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/system.h"
#include "platform/window.h"
#include "resources/resources.h"
#include "shell/bitmaps.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"
#include "shell/state.h"

namespace {

using platform::Point;
using platform::Rect;
using platform::Rgb;

const platform::Font kStatusFont{"Arial", 14, 400};

constexpr char kTitlePrefix[] = "Folioset for Windows v1.11 [";
constexpr char kSystemMenuCloseText[] = "&Goodbye!   Alt+F4";
constexpr int kToolbarImageSize = 24;
constexpr std::size_t kMenuStatusMax = 47;
constexpr std::size_t kTooltipMax = 19;
constexpr int kTooltipTextOffset = 100;  // a button's tooltip is string text id - 100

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

// The toolbar: separators at entries 0, 7, 12 and 14; button k shows image
// k - 1 of the strip and sends id 899 + k.
std::vector<platform::ToolbarEntry> ToolbarEntries() {
  constexpr int kButtonsInGroups[] = {6, 4, 1, 4};
  std::vector<platform::ToolbarEntry> entries;
  int button = 0;
  for (int group : kButtonsInGroups) {
    entries.push_back({true, 0, 0});
    for (int i = 0; i < group; ++i, ++button) entries.push_back({false, button, 900 + button});
  }
  return entries;
}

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

std::string TwoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
         static_cast<char>('0' + value % 10);
}

std::string ClockText() {
  platform::LocalTime now = platform::Now();
  return TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second);
}

std::string Truncated(std::string_view text, std::size_t max) {
  return std::string(text.substr(0, max));
}

void MenuSelectHook(int itemId) {
  if (itemId == 0) return;
  PlayWave(Wave::Tick);
  std::string_view text = itemId > 0 ? resources::StringText(itemId) : std::string_view();
  ShowStatus(Truncated(text, kMenuStatusMax), colour::DarkRed);
}

std::string TooltipHook(int buttonId) {
  return Truncated(resources::StringText(buttonId - kTooltipTextOffset), kTooltipMax);
}

}  // namespace

std::string MakeDateText(const platform::LocalTime& date) {
  static constexpr char kWeekdays[] = "SunMonTueWedThuFriSat";
  static constexpr char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
  return std::string(kWeekdays + 3 * date.weekday, 3) + ", " +
         std::string(kMonths + 3 * (date.month - 1), 3) + " " + std::to_string(date.day) + "/" +
         TwoDigits(date.year % 100);
}

std::string MainWindowTitle() { return std::string(kTitlePrefix) + kApplicationName + "]"; }

int MainWindowHeight(platform::Size screen) {
  int height = screen.height * 94 / 100;
  return height < kMaxMainWindowHeight ? height : kMaxMainWindowHeight;
}

void CreateMainWindow() {
  platform::SetMenuSelectHook(MenuSelectHook);
  platform::SetTooltipHook(TooltipHook);
  platform::SetControlColourHook(ControlColourHook);
  LoadBitmaps();
  platform::MainWindowSpec request;
  request.title = MainWindowTitle();
  request.frame = Rect{0, 0, kMainWindowWidth, g_shell.mainWindowHeight};
  request.icon = resources::Icon("ICON_1");
  request.menu = resources::Menu();
  g_shell.mainWindow = platform::CreateMainWindow(request);
  platform::SetSystemMenuCloseText(g_shell.mainWindow, kSystemMenuCloseText);
  platform::StartTimer(g_shell.mainWindow, kClockTimerId, kClockPeriodMs);
  RefreshClientArea();
}

void CreateMainToolbar() {
  platform::CreateToolbar(g_shell.mainWindow, kToolbarControlId, ToolbarEntries(),
                          g_bitmaps.toolbarStrip, kToolbarImageSize);
}

void RefreshClientArea() {
  g_shell.clientOrigin = platform::ClientOrigin(g_shell.mainWindow);
  g_shell.clientSize = platform::ClientSize(g_shell.mainWindow);
}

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

// Dialogs and forms sit 6 pixels under the toolbar band.
int DialogTop() { return g_shell.clientOrigin.y + kToolbarBandHeight + 6; }

std::string CommandCaption() { return std::string(kApplicationName) + " - " + g_shell.commandWord; }
