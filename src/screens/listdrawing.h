// Drawing the list window: the rows that fit, from line top and column
// left on, one text output a row.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

struct ListView {
  platform::WindowHandle window = platform::kNoWindow;
  int top = 1;   // the first line shown, 1 to the list's count
  int left = 1;  // the first column shown, 1 to the item length
  int rows = 1;  // set by each drawing from the client area and the font
  int cols = 1;
};

// The list's font: Courier New with a 14-pixel cell.
platform::Font ListFont();

// Clears the client area to black, as the window opens.
void ClearList(const ListView& view);

// Draws lines top on, a row each, as many as fit whole (the first always),
// each filled with blanks to the width of the window; sets rows and cols.
void DrawList(ListView* view);

// The UTF-8 text of a row cut from a list line at column first: the bytes
// in the ANSI code page, except a deletion mark at the item's first column,
// which keeps the face it has in the OEM code page.
std::string ShownRow(std::string_view bytes, int first);
