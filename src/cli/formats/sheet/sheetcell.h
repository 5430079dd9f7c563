// What a sheet's cell holds, whatever the file format: the digits of a
// whole number the user typed, and, for a value no item's text is, what
// it is as the import's refusal says it.
#pragma once

#include <string>
#include <string_view>

#include "cli/formats/sheet/sheetread.h"

// The digits of a number the user typed as a whole number ("131", "-2"),
// false for a number that is none (1.5, 1E+20: too large to be typed as
// digits) or no number at all. value is the text of a number as sheets
// store it ("131", "1.5", "1E+20").
bool WholeNumberDigits(std::string_view value, std::string* digits);

// What a refused cell holds, as messages say it.
std::string NumberHeld(std::string_view value);                             // "the number 1.5"
std::string PercentageHeld(std::string_view value);                         // "the percentage 50%"
std::string AmountHeld(std::string_view value, std::string_view currency);  // "the amount 12.5 EUR"
std::string FormulaHeld(std::string_view formula);                          // "the formula =1+1"
std::string TruthHeld(bool value);  // "the truth value TRUE"
