// The page of an item as a number: the text's leading number, cut to its
// whole part and written right-aligned in the four columns of Page.
//
// A number is read as the number reader reads one: blanks skipped, then an
// optional sign and a decimal number with an optional point and exponent
// (E, e, D or d), or a whole number in another base after "$" or "&H"
// (16), "%" or "&X" (2), "&O" or "&Q" (8), or a bare "&" (16). It ends at
// the first character that does not fit. The sign belongs to the decimal
// form alone: "-$1F" is no number.
//
// The whole part is worked out exactly, however long the digits or large
// the exponent: 1E300 keeps "0000", the last four of its digits, and no
// number overflows into another.
#pragma once

#include <string>
#include <string_view>

// True when the text begins, after blanks, with a number as read above.
bool BeginsWithNumber(std::string_view text);

// The four characters of Page for the text's leading number (0 when it has
// none): the whole part toward zero in decimal, "-" in front when negative,
// blanks before it; the last four characters of a longer text.
std::string PageNumber(std::string_view entryText);

// The page as Modify keeps it: a text that begins with a number as
// PageNumber writes it, right-aligned; any other text as it is, from the
// field's first column (an empty one leaves the field blank).
std::string StoredPage(std::string_view entryText);
