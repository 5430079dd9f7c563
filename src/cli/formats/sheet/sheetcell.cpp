// The cells of a sheet: their names, whole numbers and what refused cells
// hold.
#include "cli/formats/sheet/sheetcell.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "cli/refusal.h"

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

SheetCell& SheetRow::Add(std::size_t column, CellKind kind) {
  if (count_ == cells_.size()) cells_.emplace_back();
  SheetCell& cell = cells_[count_++];
  cell.column = column;
  cell.kind = kind;
  cell.text.clear();
  return cell;
}

void SheetRow::Repeat() {
  const SheetCell last = cells_[count_ - 1];
  SheetCell& cell = Add(last.column + 1, last.kind);
  cell.text = last.text;
}

std::string CellName(std::size_t column, std::size_t row) {
  std::string letters;
  for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters + std::to_string(row);
}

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

std::string NumberHeld(std::string_view value) { return "the number " + ShownAsUtf8(value); }

std::string PercentageHeld(std::string_view value) {
  double number = 0;
  if (!NumberOf(value, &number)) return "a percentage";
  char text[40];
  std::snprintf(text, sizeof text, "%.15g%%", number * 100);
  return std::string("the percentage ") + text;
}

std::string AmountHeld(std::string_view value, std::string_view currency) {
  std::string held = "the amount " + ShownAsUtf8(value);
  if (!currency.empty()) held += " " + ShownAsUtf8(currency);
  return held;
}

std::string FormulaHeld(std::string_view formula) {
  if (formula.empty()) return "a formula";
  return "the formula " + ShownAsUtf8(formula);
}

std::string TruthHeld(bool value) {
  return value ? "the truth value TRUE" : "the truth value FALSE";
}
