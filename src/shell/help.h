// The two Help commands: the manual Folio.hlp in the help viewer, on its
// contents or on the viewer's own page about using help. The manual is
// the working folder's, else the one installed with the program.
#pragma once

#include "platform/help.h"

inline constexpr char kHelpFileName[] = "Folio.hlp";

// Where the installed manual lies, under the folder above the program's
// executable: bin/folioset and share/folioset/Folio.hlp under one prefix
// (in the build folder too: src/folioset and share/folioset/Folio.hlp).
inline constexpr char kInstalledManualFolder[] = "share/folioset/";

// Opens the viewer on the page and returns at once; when neither the
// working folder nor the installed place holds the file, the status line
// says so instead.
void ShowHelp(platform::HelpPage page);
