// The main window: its making, its toolbar, and the hooks the platform
// calls while the toolkit tracks a menu or shows a tooltip.
#include "shell/mainwindow.h"

#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/hooks.h"
#include "platform/system.h"
#include "platform/window.h"
#include "resources/commandids.h"
#include "resources/resources.h"
#include "shell/bitmaps.h"
#include "shell/colours.h"
#include "shell/formcolours.h"
#include "shell/painting.h"
#include "shell/sounds.h"
#include "shell/state.h"
#include "shell/textrules.h"

namespace {

using platform::Rect;

constexpr char kSystemMenuCloseText[] = "&Goodbye!   Alt+F4";
constexpr int kToolbarImageSize = 24;
constexpr std::size_t kMenuStatusMax = 47;
constexpr std::size_t kTooltipMax = 19;

// The toolbar: separators at entries 0, 7, 12 and 14; button k shows image
// k - 1 of the strip and sends the k-th id from command_id::kFirstTool on.
std::vector<platform::ToolbarEntry> ToolbarEntries() {
  // The sizes add up to 15 buttons; with a separator before each group that makes 19 entries.
  constexpr int kButtonsInGroups[] = {6, 4, 1, 4};
  std::vector<platform::ToolbarEntry> entries;
  int button = 0;
  // button runs on across the groups, so images and command ids stay consecutive; separators use
  // up neither.
  for (int group : kButtonsInGroups) {
    entries.push_back({true, 0, 0});
    for (int i = 0; i < group; ++i, ++button)
      entries.push_back({false, button, command_id::kFirstTool + button});
  }
  return entries;
}

// A text shorter than max comes back whole; a longer one is cut without an ellipsis.
std::string Truncated(std::string_view text, std::size_t max) {
  return std::string(text.substr(0, max));
}

// Item 0 leaves the status line as it is. A negative id still ticks but shows an empty text, which
// wipes the previous item's.
void MenuSelectHook(int itemId) {
  if (itemId == 0) return;
  PlayWave(Wave::Tick);
  std::string_view text = itemId > 0 ? resources::StringText(itemId) : std::string_view();
  ShowStatus(Truncated(text, kMenuStatusMax), colour::DarkRed);
}

// Taking kTooltipOffset off buttonId gives the id of the tooltip's string.
std::string TooltipHook(int buttonId) {
  return Truncated(resources::StringText(buttonId - command_id::kTooltipOffset), kTooltipMax);
}

}  // namespace

// Each name is three characters, found by offset: weekday 4 starts at 12, "Thu", and month 9 at
// 24, "Sep". Weekdays count from 0 for Sunday, months from 1; neither is checked here, so the
// caller must pass values in range.
std::string MakeDateText(const platform::LocalTime& date) {
  static constexpr char kWeekdays[] = "SunMonTueWedThuFriSat";
  static constexpr char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
  return std::string(kWeekdays + 3 * date.weekday, 3) + ", " +
         std::string(kMonths + 3 * (date.month - 1), 3) + " " + std::to_string(date.day) + "/" +
         TwoDigits(date.year % 100);
}

std::string ClockText(const platform::LocalTime& time) {
  return TwoDigits(time.hour) + ":" + TwoDigits(time.minute) + ":" + TwoDigits(time.second);
}

std::string MainWindowTitle() {
  return std::string(kApplicationText) + " [" + kApplicationName + "]";
}

int MainWindowHeight(platform::Size screen) {
  // Multiplying before dividing keeps the precision: a height of 400 gives 376, while 600 gives
  // 564 and is capped.
  int height = screen.height * 94 / 100;
  return height < kMaxMainWindowHeight ? height : kMaxMainWindowHeight;
}

void SetUpProgramIcon() { platform::SetProgramIcon(resources::IconPicture(kProgramIcon)); }

void CreateMainWindow() {
  // The hooks are set before the window exists, so they are in place from its first event.
  platform::SetMenuSelectHook(MenuSelectHook);
  platform::SetTooltipHook(TooltipHook);
  platform::SetControlColourHook(ControlColourHook);
  LoadBitmaps();
  platform::MainWindowSpec request;
  request.title = MainWindowTitle();
  // g_shell.mainWindowHeight must be set before this call.
  request.frame = Rect{0, 0, kMainWindowWidth, g_shell.mainWindowHeight};
  request.menu = resources::Menu();
  // The handle is stored first because the calls below, RefreshClientArea included, read it from
  // g_shell.
  g_shell.mainWindow = platform::CreateMainWindow(request);
  platform::SetSystemMenuCloseText(g_shell.mainWindow, kSystemMenuCloseText);
  platform::StartTimer(g_shell.mainWindow, kClockTimerId, kClockPeriodMs);
  RefreshClientArea();
}

// Needs the handle CreateMainWindow stores, so it must run after it.
void CreateMainToolbar() {
  platform::CreateToolbar(g_shell.mainWindow, kToolbarControlId, ToolbarEntries(),
                          g_bitmaps.toolbarStrip, kToolbarImageSize);
}

// The status panels are laid out from this stored size, so it must be refreshed when the client
// area changes.
void RefreshClientArea() {
  g_shell.clientOrigin = platform::ClientOrigin(g_shell.mainWindow);
  g_shell.clientSize = platform::ClientSize(g_shell.mainWindow);
}
