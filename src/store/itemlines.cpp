// Items as whole lines (see itemlines.h).
#include "store/itemlines.h"

#include "store/store.h"

// Checks lines by length and position alone: the total must divide by 514, each line must end in
// CR LF with neither byte earlier, and empty input passes.
bool WholeItemLines(std::string_view lines) {
  if (lines.size() % kLineLength != 0) return false;
  for (std::size_t at = 0; at < lines.size(); at += kLineLength) {
    std::string_view line = lines.substr(at, kLineLength);
    if (line[kItemLength] != '\r' || line[kItemLength + 1] != '\n') return false;
    if (line.substr(0, kItemLength).find_first_of("\r\n") != std::string_view::npos) return false;
  }
  return true;
}

int ItemLineCount(std::string_view lines) { return static_cast<int>(lines.size() / kLineLength); }
