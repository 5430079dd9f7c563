// Windows the platform makes for the program: the main window with its menu
// bar and toolbar, and the canvas the program draws its client area on.
// The program owns every coordinate and colour; drawing is immediate, in
// client coordinates, and stays on the canvas until drawn over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform {

// An image kept as XPM text (an array of C strings), as Qt and most X11
// tools read it.
using XpmImage = const char* const*;

// One entry of a menu: a command (id > 0), a separator, or a submenu.
// Texts mark their access key with "&".
struct MenuItem {
  std::string text;
  int id = 0;
  bool separator = false;
  bool rightJustified = false;  // a top-level menu that stands at the bar's right end
  std::vector<MenuItem> submenu;
};

struct ToolbarEntry {
  bool separator = false;
  int image = 0;  // index into the image strip
  int id = 0;     // the command id the button sends
};

struct MainWindowSpec {
  std::string title;
  Rect frame;           // outer rectangle on the screen, frame and caption included
  XpmImage icon = nullptr;
  std::vector<MenuItem> menu;
};

// Creates and shows the main window. There is one; it lives until the
// process ends.
WindowHandle CreateMainWindow(const MainWindowSpec& request);

// Adds the toolbar along the top of the window's client area, over the
// canvas. The strip holds the button images side by side, imageSize pixels
// square each. Tooltips come from the tooltip hook.
void CreateToolbar(WindowHandle window, int controlId, const std::vector<ToolbarEntry>& entries,
                   XpmImage strip, int imageSize);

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

// Drawing on a window's canvas, in client coordinates.
void FillRect(WindowHandle window, Rect rect, Rgb colour);
// A one-pixel line from `from` towards `to`; the end point itself is not drawn.
void DrawLine(WindowHandle window, Point from, Point to, Rgb colour);
// One line of text in the rectangle, cut at its edges.
void DrawText(WindowHandle window, Rect rect, std::string_view text, const Font& font,
              const TextStyle& style);
FontMetrics MeasureFont(const Font& font);

// Hooks the platform calls while it handles the toolkit's own work, where
// the program's event loop cannot be asked: a menu being tracked, a tooltip
// about to show, a static control about to be drawn on a form.

// itemId is the command id of the highlighted item, kSubmenuItem for a menu
// title or a submenu, 0 when the menu closes.
inline constexpr int kSubmenuItem = -1;
using MenuSelectHook = void (*)(int itemId);
using TooltipHook = std::string (*)(int buttonId);

struct ControlColours {
  Rgb text;
  Rgb background;
  bool transparent = false;  // text drawn on the form's own background
};
// Returns false to keep the platform's colours.
using ControlColourHook = bool (*)(WindowHandle form, int controlId, ControlColours* colours);

void SetMenuSelectHook(MenuSelectHook hook);
void SetTooltipHook(TooltipHook hook);
void SetControlColourHook(ControlColourHook hook);

}  // namespace platform
