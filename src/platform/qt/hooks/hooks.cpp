// The hooks the program registers at start-up.
#include "platform/qt/hooks/hooks.h"
#include "platform/hooks.h"

namespace platform {

namespace {

// Private to this source file: the rest of the program reaches these three pointers only through
// the functions below.
MenuSelectHook g_menuSelectHook = nullptr;
TooltipHook g_tooltipHook = nullptr;
ControlColourHook g_controlColourHook = nullptr;

}  // namespace

// One slot, not a list: a second call replaces the first hook, and nullptr takes it away.
void SetMenuSelectHook(MenuSelectHook hook) { g_menuSelectHook = hook; }
void SetTooltipHook(TooltipHook hook) { g_tooltipHook = hook; }
void SetControlColourHook(ControlColourHook hook) { g_controlColourHook = hook; }

namespace qt {

// Gives the hook as it stands at this call; a pointer kept by the caller does not follow a later
// Set.
MenuSelectHook CurrentMenuSelectHook() { return g_menuSelectHook; }
TooltipHook CurrentTooltipHook() { return g_tooltipHook; }
ControlColourHook CurrentControlColourHook() { return g_controlColourHook; }

}  // namespace qt

}  // namespace platform
