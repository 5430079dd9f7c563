// A local time of day as the program writes it into its files and their
// names, and reads it back: "2026-12-24 16:20:05" where a person reads it
// (a recovery copy's header, folioset-cli's list), "20261224-162005" in a
// file name.
#pragma once

#include <string>
#include <string_view>

// The local time a recovery copy was written, found or moved.
struct RecoveryTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// "2026-12-24 16:20:05". Two such texts compare as their times do.
std::string FormatRecoveryTime(const RecoveryTime& time);

// Reads a text FormatRecoveryTime writes; false for any other text, or a
// month, day, hour, minute or second out of its range.
bool ParseRecoveryTime(std::string_view text, RecoveryTime* time);

// "20261224-162005".
std::string FormatTimeStamp(const RecoveryTime& time);

// True when the text has the form FormatTimeStamp writes: eight digits, "-"
// and six digits.
bool IsTimeStamp(std::string_view text);
