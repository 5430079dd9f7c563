// Hooks the platform calls while it handles the toolkit's own work, where
// the program's event loop cannot be asked: a menu being tracked, a tooltip
// about to show. The program registers them at start-up.
#pragma once

#include <string>

namespace platform {

// itemId is the command id of the highlighted item, kSubmenuItem for a menu
// title or a submenu, 0 when the menu closes.
inline constexpr int kSubmenuItem = -1;
using MenuSelectHook = void (*)(int itemId);
using TooltipHook = std::string (*)(int buttonId);

void SetMenuSelectHook(MenuSelectHook hook);
void SetTooltipHook(TooltipHook hook);

}  // namespace platform
