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

}  // namespace platform
