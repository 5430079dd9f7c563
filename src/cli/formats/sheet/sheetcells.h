// What the sheet writers share: the codes a cell of theirs can hold, and
// the failure of a writer's library.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string_view>

// The XML of both sheets is XML 1.0, which has no way to carry the
// control codes 1 to 31 but the tab, the line feed and the carriage
// return, and a line break would make a cell of two lines (an item holds
// none once read). The offset of the first control code but the tab in
// the text, which no cell of these sheets holds, or npos.
// Inline, for the command line and the module alike.
inline std::size_t FirstCodeNoCellHolds(std::string_view utf8) {
  const auto at = std::find_if(utf8.begin(), utf8.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 && c != '\t';
  });
  return at == utf8.end() ? std::string_view::npos : static_cast<std::size_t>(at - utf8.begin());
}

// A library that writes a sheet failed; what() says why.
struct SheetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
