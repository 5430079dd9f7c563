// Local times as text (see timetext.h).
#include "core/timetext.h"

#include <cstdio>

namespace {

constexpr std::size_t kTimeTextLength = 19;                 // "2026-12-24 16:20:05"
constexpr std::string_view kStampForm = "dddddddd-dddddd";  // "20261224-162005"

// Reads count digits from at without checking the length; the caller makes sure that text reaches
// that far.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int* value) {
  *value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    *value = *value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::string FormatRecoveryTime(const RecoveryTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute, time.second);
  return text;
}

bool ParseRecoveryTime(std::string_view text, RecoveryTime* time) {
  // The length is tested first, which makes the fixed positions here and in the Digits calls below
  // valid.
  if (text.size() != kTimeTextLength || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
      text[13] != ':' || text[16] != ':') {
    return false;
  }
  // The fields are written as they are read, so after a false result time may hold some of them.
  // Digits yields no negative number, so hour, minute and second need only an upper bound; second
  // 60 allows for a leap second.
  return Digits(text, 0, 4, &time->year) && Digits(text, 5, 2, &time->month) &&
         Digits(text, 8, 2, &time->day) && Digits(text, 11, 2, &time->hour) &&
         Digits(text, 14, 2, &time->minute) && Digits(text, 17, 2, &time->second) &&
         time->month >= 1 && time->month <= 12 && time->day >= 1 && time->day <= 31 &&
         time->hour <= 23 && time->minute <= 59 && time->second <= 60;
}

std::string FormatTimeStamp(const RecoveryTime& time) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", time.year, time.month, time.day,
                time.hour, time.minute, time.second);
  return stamp;
}

bool IsTimeStamp(std::string_view text) {
  if (text.size() != kStampForm.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    // A "d" in the form stands for any digit, and another character for itself. Only the form is
    // tested, not the ranges: "20269999-999999" passes too.
    if (kStampForm[i] == 'd' ? !digit : text[i] != kStampForm[i]) return false;
  }
  return true;
}
