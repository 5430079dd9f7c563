// The popup choice list of the commands that need a choice.
#pragma once

#include <string_view>

// Entries separated by "|", the first one the heading, "-" a separator,
// "&" an access key. Centred on the screen point; returns the chosen
// entry's 0-based position, 0 when dismissed.
int ShowChoiceList(std::string_view text, int x, int y);

// The point every choice list of the program is centred on: the middle of
// the main window.
int ChoiceListX();
int ChoiceListY();
