// The list the program keeps between commands for the list window: lines
// of 8-bit text, each one item with its number. Viewing the index fills it
// with the whole index, Find with its results; printing the index, or
// Find's results on the printer, fills it with print lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "store/listline.h"

// The lines, one block of bytes for all of them; line 1 comes first.
class ListLines {
 public:
  void Clear();
  // Room for that many item lines, made before the list is filled.
  void Reserve(int lines);
  // The list line of item number (AppendListLine).
  void AppendItemLine(int number, std::string_view item);
  // The print line of item number (88 characters): the number as above, a
  // blank, the first 39 columns of the title and of the source, a blank,
  // and the page number as stored.
  void AppendPrintLine(int number, std::string_view item);

  int Count() const { return static_cast<int>(ends_.size()); }
  std::string_view Line(int number) const;  // 1 to Count()

 private:
  std::string bytes_;
  std::vector<std::size_t> ends_;  // where each line ends in bytes_
};

extern ListLines g_listLines;
