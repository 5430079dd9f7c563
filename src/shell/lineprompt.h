// The one-line prompt that the number and search prompts share: the utility
// library's entry dialog, as wide as its second line and the answer's room.
#pragma once

#include <string>
#include <string_view>

// Asks under caption, with line1 and line2 above the entry, for at most
// room characters; the entry offers initialAnswer. Returns the text left in
// the entry; empty when the dialog was dismissed.
std::string AskLine(std::string_view caption, std::string_view line1, std::string_view line2,
                    std::string_view initialAnswer, int room);
