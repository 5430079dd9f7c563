// The codes a cell of a sheet can hold.
#include "cli/formats/sheet/sheetcells.h"

#include <algorithm>

std::size_t FirstCodeNoCellHolds(std::string_view utf8) {
  const auto at = std::find_if(utf8.begin(), utf8.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 0x20 && c != '\t';
  });
  return at == utf8.end() ? std::string_view::npos : static_cast<std::size_t>(at - utf8.begin());
}
