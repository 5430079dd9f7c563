// Reads the leading number of a page entry and writes its whole part in the
// four columns of Page. The digits are kept as text (decimal) or reduced to
// their last four decimal places (other bases), so no size of number can
// overflow.
#include "store/pagenumber.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace {

constexpr std::size_t kPageWidth = 4;
constexpr int kPageModulus = 10000;  // four decimal places
// An exponent beyond this only adds zeros past the four places kept, or
// leaves no whole part at all.
constexpr long long kExponentLimit = 1'000'000;

struct Prefix {
  std::string_view text;
  int base;
};
// Longest first, so "&H" is not read as a bare "&".
constexpr Prefix kBasePrefixes[] = {
    {"&H", 16}, {"&h", 16}, {"&X", 2}, {"&x", 2}, {"&O", 8}, {"&o", 8},
    {"&Q", 8},  {"&q", 8},  {"$", 16}, {"%", 2},  {"&", 16},
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digit's value in base, or -1 when it is none of base's digits.
int DigitValue(char c, int base) {
  int value = -1;
  if (IsDigit(c))
    value = c - '0';
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  return value < base ? value : -1;
}

std::string_view SkipBlanks(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

std::string_view TakeDigits(std::string_view& text) {
  std::size_t count = 0;
  while (count < text.size() && IsDigit(text[count])) ++count;
  std::string_view digits = text.substr(0, count);
  text.remove_prefix(count);
  return digits;
}

// The exponent after E, e, D or d, or 0 (text untouched) when what follows
// is not an exponent. Its size is held within kExponentLimit.
long long TakeExponent(std::string_view& text) {
  if (text.empty() || std::string_view("EeDd").find(text[0]) == std::string_view::npos) return 0;
  std::string_view rest = text.substr(1);
  bool negative = !rest.empty() && rest[0] == '-';
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) rest.remove_prefix(1);
  std::string_view digits = TakeDigits(rest);
  if (digits.empty()) return 0;
  long long exponent = 0;
  for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), kExponentLimit);
  text = rest;
  return negative ? -exponent : exponent;
}

// The whole part of a decimal number in decimal digits, "-" in front when
// negative and not zero. Past the digits given, only as many zeros as can
// reach the four places kept.
std::string DecimalWholePart(std::string_view text) {
  bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  std::string digits(TakeDigits(text));
  long long point = static_cast<long long>(digits.size());
  if (!text.empty() && text[0] == '.') {
    text.remove_prefix(1);
    digits += TakeDigits(text);
  }
  if (digits.empty()) return "0";  // "", "+", "." and the like: no number
  point += TakeExponent(text);
  long long size = static_cast<long long>(digits.size());
  std::string whole = digits.substr(0, static_cast<std::size_t>(std::clamp(point, 0LL, size)));
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (whole.empty()) return "0";
  whole.append(static_cast<std::size_t>(std::clamp(point - size, 0LL, 4LL)), '0');
  return negative ? "-" + whole : whole;
}

// The digits after a base prefix, or nothing when the text has no prefix
// followed by at least one digit of its base.
std::optional<std::string> BasedWholePart(std::string_view text) {
  for (const Prefix& prefix : kBasePrefixes) {
    if (!text.starts_with(prefix.text)) continue;
    std::string_view rest = text.substr(prefix.text.size());
    int remainder = 0;
    bool beyondPlaces = false;
    std::size_t count = 0;
    for (; count < rest.size(); ++count) {
      int digit = DigitValue(rest[count], prefix.base);
      if (digit < 0) break;
      int next = remainder * prefix.base + digit;
      beyondPlaces = beyondPlaces || next >= kPageModulus;
      remainder = next % kPageModulus;
    }
    if (count == 0) return std::nullopt;
    std::string whole = std::to_string(remainder);
    if (beyondPlaces) whole.insert(0, kPageWidth - whole.size(), '0');
    return whole;
  }
  return std::nullopt;
}

bool BeginsWithDecimal(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  if (!text.empty() && text[0] == '.') text.remove_prefix(1);
  return !text.empty() && IsDigit(text[0]);
}

}  // namespace

bool BeginsWithNumber(std::string_view text) {
  text = SkipBlanks(text);
  return BeginsWithDecimal(text) || BasedWholePart(text).has_value();
}

std::string PageNumber(std::string_view entryText) {
  std::string_view text = SkipBlanks(entryText);
  std::string whole = BasedWholePart(text).value_or(DecimalWholePart(text));
  if (whole.size() > kPageWidth) return whole.substr(whole.size() - kPageWidth);
  return std::string(kPageWidth - whole.size(), ' ') + whole;
}

std::string StoredPage(std::string_view entryText) {
  return BeginsWithNumber(entryText) ? PageNumber(entryText) : std::string(entryText);
}
