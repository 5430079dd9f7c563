// Whole numbers, and what the cells that are refused hold.
#include "cli/formats/sheet/sheetcell.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Beyond this a double no longer holds every whole number, and a number
// so long is no text an item's field would hold anyway.
constexpr double kLargestWholeNumber = 1e15;

bool NumberOf(std::string_view value, double* number) {
  const char* end = value.data() + value.size();
  auto [stop, error] = std::from_chars(value.data(), end, *number);
  return error == std::errc() && stop == end;
}

}  // namespace

bool WholeNumberDigits(std::string_view value, std::string* digits) {
  double number = 0;
  if (!NumberOf(value, &number) || number != std::floor(number) ||
      std::fabs(number) >= kLargestWholeNumber) {
    return false;
  }
  char text[32];
  // No "-0": a zero is a zero.
  std::snprintf(text, sizeof text, "%.0f", number == 0 ? 0.0 : number);
  *digits = text;
  return true;
}

std::string NumberHeld(std::string_view value) { return "the number " + std::string(value); }

std::string PercentageHeld(std::string_view value) {
  double number = 0;
  if (!NumberOf(value, &number)) return "a percentage";
  char text[40];
  std::snprintf(text, sizeof text, "%.15g%%", number * 100);
  return std::string("the percentage ") + text;
}

std::string AmountHeld(std::string_view value, std::string_view currency) {
  std::string held = "the amount " + std::string(value);
  if (!currency.empty()) held += " " + std::string(currency);
  return held;
}

std::string FormulaHeld(std::string_view formula) {
  if (formula.empty()) return "a formula";
  return "the formula " + std::string(formula);
}

std::string TruthHeld(bool value) {
  return value ? "the truth value TRUE" : "the truth value FALSE";
}
