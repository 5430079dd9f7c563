// Forms: popup windows of controls that the program lays out by id. The
// colours of a form's static controls come from the program's hook, asked
// as each control is about to be drawn.
#pragma once

#include "platform/types.h"

namespace platform {

struct ControlColours {
  Rgb text;
  Rgb background;
  bool transparent = false;  // text drawn on the form's own background
};
// Returns false to keep the platform's colours.
using ControlColourHook = bool (*)(WindowHandle form, int controlId, ControlColours* colours);

void SetControlColourHook(ControlColourHook hook);

}  // namespace platform
