// What the sheet writers share: the codes a cell of theirs can hold, and
// the failure of a writer's library.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

// The XML of both sheets is XML 1.0, which has no way to carry the
// control codes 1 to 31 but the tab, the line feed and the carriage
// return, and a line break would make a cell of two lines (an item holds
// none once read). The offset of the first control code but the tab in
// the text, which no cell of these sheets holds, or npos.
std::size_t FirstCodeNoCellHolds(std::string_view utf8);

// A library that writes a sheet failed; what() says why.
struct SheetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
