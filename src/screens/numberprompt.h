// The number prompt: asks for one item number in the utility library's
// entry dialog and hands back the text as typed; the check of an answer.
#pragma once

#include <string>
#include <string_view>

// Shows "[between 1 - n]" (n the item count) and prompt under the command
// word, the entry offered initialAnswer and limited to the digits of n.
// Returns the text left in the entry; empty when the dialog was dismissed.
std::string NumberPrompt(std::string_view prompt, std::string_view initialAnswer);

// The item number an answer names, when the utility library's number check
// finds it a whole number from 1 to n; 0 when the check refused it (and
// said so).
int CheckedItemNumber(const std::string& answer);
