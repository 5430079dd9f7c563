// Forms on the script: the colour hook, kept for the script to ask.
#include "platform/forms.h"

#include "script_state.h"

namespace platform {

using script::S;

void SetControlColourHook(ControlColourHook hook) { S().colourHook = hook; }

}  // namespace platform
