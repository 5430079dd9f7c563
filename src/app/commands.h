// The command table: every menu item, toolbar button and typed character
// arrives as one number from a shared space and runs its command here.
#pragma once

#include "shell/state.h"

// Runs the command the table lists for id; an id it does not list does
// nothing.
void DispatchCommand(CommandId id);
