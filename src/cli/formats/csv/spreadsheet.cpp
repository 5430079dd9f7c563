// The protection of spreadsheet cells, both ways.
#include "cli/formats/csv/spreadsheet.h"

namespace {

constexpr char kApostrophe = '\'';
// What a spreadsheet takes for the start of a formula (a tab and a carriage
// return too, which only an index imported from JSON Lines can hold), and
// the apostrophe it would swallow.
constexpr std::string_view kProtectedFirsts = "=+-@\t\r'";

}  // namespace

bool NeedsProtection(std::string_view cell) {
  return !cell.empty() && kProtectedFirsts.find(cell.front()) != std::string_view::npos;
}

std::string_view Unprotected(std::string_view cell) {
  if (!cell.empty() && cell.front() == kApostrophe) cell.remove_prefix(1);
  return cell;
}
