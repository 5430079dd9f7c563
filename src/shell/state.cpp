// The program-wide state and the placements derived from it.
#include "shell/state.h"

ShellState g_shell;
IndexStore g_store;

// Dialogs and forms sit 6 pixels under the toolbar band.
int DialogTop() { return g_shell.clientOrigin.y + kToolbarBandHeight + 6; }

std::string CommandCaption() { return std::string(kApplicationName) + " - " + g_shell.commandWord; }
