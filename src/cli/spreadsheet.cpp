// The protection of spreadsheet cells, both ways.
#include "cli/spreadsheet.h"

namespace {

// Looks only at a cell's first character, to tell whether it needs protection or to drop one
// apostrophe.
constexpr char kApostrophe = '\'';
// The apostrophe is listed because Unprotected would take a text's own leading one.
constexpr std::string_view kProtectedFirsts = "=+-@'";

}  // namespace

bool NeedsProtection(std::string_view cell) {
  return !cell.empty() && kProtectedFirsts.find(cell.front()) != std::string_view::npos;
}

std::string_view Unprotected(std::string_view cell) {
  if (!cell.empty() && cell.front() == kApostrophe) cell.remove_prefix(1);
  return cell;
}
