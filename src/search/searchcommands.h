// The Modify and Find commands after the command table's checks: the field
// from the menu item, or else from a choice list.
#pragma once

#include "search/find.h"
#include "shell/state.h"

void ModifyCommand(CommandId id);
void FindCommand(CommandId id, PrintResults printResults);
