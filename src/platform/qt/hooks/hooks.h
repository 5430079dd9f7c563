// The hooks the program registered, for the parts of the Qt platform that
// call them while the toolkit does its own work. Each is nullptr until set.
#pragma once

#include "platform/hooks.h"

namespace platform::qt {

MenuSelectHook CurrentMenuSelectHook();
TooltipHook CurrentTooltipHook();
ControlColourHook CurrentControlColourHook();

}  // namespace platform::qt
