// The rules every message follows for numbers and letters. They act on
// characters: a UTF-8 text is read character by character, and the codes
// are those of the ANSI code page, which agree with Unicode from 192 to 255.
#pragma once

#include <string>
#include <string_view>

// A path's name and folder, shared with folioset-cli, for the messages
// that name a file.
#include "core/pathname.h"

// A number in decimal, no leading blank, "-" when negative.
std::string Decimal(long long number);

// The last two digits of a number from 0 up, with a leading zero: "07".
std::string TwoDigits(int value);

// Capitals as file names are shown in messages: the characters a to z and
// those of codes 224 to 254 lose 32.
std::string Capitals(std::string_view utf8);
