// The two Help commands: the manual Folio.hlp from the working folder in
// the help viewer, on its contents or on the viewer's own page about using
// help.
#pragma once

#include "platform/help.h"

inline constexpr char kHelpFileName[] = "Folio.hlp";

// Opens the viewer on the page and returns at once; without the file in
// the working folder, the status line says so instead.
void ShowHelp(platform::HelpPage page);
