// Hooks the platform calls while it handles the toolkit's own work, where
// the program's event loop cannot be asked: a menu being tracked, a tooltip
// about to show, a form's control about to be drawn. The program registers
// them at start-up.
#pragma once

#include <string>

#include "platform/types.h"

namespace platform {

// itemId is the command id of the highlighted item, kSubmenuItem for a menu
// title or a submenu, 0 when the menu closes.
inline constexpr int kSubmenuItem = -1;
using MenuSelectHook = void (*)(int itemId);
using TooltipHook = std::string (*)(int buttonId);

void SetMenuSelectHook(MenuSelectHook hook);
void SetTooltipHook(TooltipHook hook);

// The colours of a form's static control.
struct ControlColours {
  Rgb text;
  Rgb background;
  bool transparent = false;  // text drawn on the form's own background
};
// Returns false to keep the platform's colours: black text drawn on the
// form's background.
using ControlColourHook = bool (*)(WindowHandle form, int controlId, ControlColours* colours);

void SetControlColourHook(ControlColourHook hook);

// The last word before the process ends by anything but EndProcess (which
// sets no hook, so that the program's own end has none): the
// signals SIGTERM, SIGHUP and SIGINT (after the hook the process ends as
// the signal ends it), the toolkit's fatal error, or the toolkit ending the
// process when its connection to the display broke. The hook runs on the
// program's own thread, wherever the toolkit runs, never inside a signal
// handler. It may be called twice (a lost display is told by a message and
// then by the end itself), so it must do no harm the second time.
using EndingHook = void (*)();
void SetEndingHook(EndingHook hook);

}  // namespace platform
