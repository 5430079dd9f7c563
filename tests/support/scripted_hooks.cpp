// The hooks the program registers, kept for the script to run.
#include "platform/hooks.h"

#include "script_state.h"

namespace platform {

using script::S;

void SetMenuSelectHook(MenuSelectHook hook) { S().menuHook = hook; }
void SetTooltipHook(TooltipHook hook) { S().tooltipHook = hook; }
void SetControlColourHook(ControlColourHook hook) { S().colourHook = hook; }
void SetEndingHook(EndingHook hook) { S().endingHook = hook; }

}  // namespace platform
