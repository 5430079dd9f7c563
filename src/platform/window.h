// Windows the platform makes for the program: the main window with its menu
// bar and toolbar, its place on the screen, its timers and the cursor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform {

// One button of the toolbar, or a separator before a group of them.
struct ToolbarEntry {
  bool separator = false;
  int image = 0;  // index into the image strip
  int id = 0;     // the command id the button sends
};

struct MainWindowSpec {
  std::string title;
  Rect frame;  // outer rectangle on the screen, frame and caption included
  std::vector<MenuItem> menu;
};

// The program's icon, which every window carries from then on: the main
// window, the boxes and dialogs, the list window and the help viewer.
// Given at start-up, before the first window.
void SetProgramIcon(Picture icon);

// Creates and shows the main window. There is one; it lives until the
// process ends.
WindowHandle CreateMainWindow(const MainWindowSpec& request);

// Adds the toolbar along the top of the window's client area, over the
// canvas. The strip holds the button images side by side, imageSize pixels
// square each (twice that in its doubled drawing). Tooltips come from the
// tooltip hook, which also names each button for a screen reader as the
// toolbar is made.
void CreateToolbar(WindowHandle window, int controlId, const std::vector<ToolbarEntry>& entries,
                   Picture strip, int imageSize);

// Sets the text of the Close item of the window's system menu. Returns false
// where the window manager owns that menu and the text cannot be set.
bool SetSystemMenuCloseText(WindowHandle window, std::string_view text);

void DestroyWindow(WindowHandle window);
void EnableWindow(WindowHandle window, bool enabled);

// Shows the window's caption in its inverted (or again its normal) look.
void FlashCaption(WindowHandle window, bool inverted);

Size ScreenSize();
Size ClientSize(WindowHandle window);
Point ClientOrigin(WindowHandle window);  // the client area's top-left pixel on the screen

// A timer sends Timer events with its id to the window every periodMs.
void StartTimer(WindowHandle window, int id, int periodMs);
void StopTimer(WindowHandle window, int id);

void SetCursor(Cursor cursor);

// The panels of the main window's status bar.
enum class Panel { Status, Date, Clock };

// Tells the platform what a status-bar panel now shows and where it stands
// in the client area. The program paints the panels itself; this is what
// lets a screen reader read them. The text follows the menu-prefix rule
// as the panel draws it ("&&" shows one "&"); empty for an empty panel.
void SetPanelText(WindowHandle window, Panel panel, Rect where, std::string_view text);

}  // namespace platform
