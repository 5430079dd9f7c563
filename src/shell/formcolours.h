// The colours of the item forms' static texts, by form and control id.
#pragma once

#include "platform/hooks.h"

// Returns false for controls that keep the platform's colours.
bool ControlColourHook(platform::WindowHandle form, int controlId,
                       platform::ControlColours* colours);
