// The command table: every menu item, toolbar button and typed character
// arrives as one number from a shared space and runs its command here.
#pragma once

#include <string_view>

#include "platform/types.h"

using CommandId = int;

// Runs the command the table lists for id; an id it does not list does
// nothing.
void DispatchCommand(CommandId id);

// The popup choice list: entries separated by "|", the first one the
// heading, "-" a separator, "&" an access key. Centred on the screen point;
// returns the chosen entry's 0-based position, 0 when dismissed.
int ShowChoiceList(std::string_view text, int x, int y);

// The point every choice list of the program is centred on: the middle of
// the main window.
int ChoiceListX();
int ChoiceListY();
