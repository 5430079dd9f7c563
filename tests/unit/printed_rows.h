// Reading back what the program printed on the script: each page's texts
// by the rows of its grid, every cell checked against the grid.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script.h"

namespace printed {

// The grid of the script's printable area, 2450 x 3310 device pixels:
// 96 columns of 25 (50 left over), 72 rows of 45 (70 left over); the 88
// columns of a line are centred, the 72 rows too.
inline constexpr int kColumnWidth = 25;
inline constexpr int kRowHeight = 45;
inline constexpr int kLeftMargin = 125;
inline constexpr int kTopMargin = 35;

inline int Characters(const std::string& utf8) {
  int count = 0;
  for (char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

// Where the texts of a page must be cut: a list's lines after their own
// characters, the item page's at the line's 88 columns.
enum class Cut { AtItsLength, AtLineWidth };

// "row text" for each text of the page, in the order printed. A text
// off the grid, or cut at another width than the page's, fails the test.
inline std::vector<std::string> Rows(const std::vector<script::PrintedText>& page,
                                     Cut cut = Cut::AtItsLength) {
  std::vector<std::string> rows;
  for (const script::PrintedText& printed : page) {
    const platform::Rect& cell = printed.cell;
    EXPECT_EQ(cell.left, kLeftMargin) << printed.text;
    EXPECT_EQ((cell.top - kTopMargin) % kRowHeight, 0) << printed.text;
    EXPECT_EQ(cell.Height(), kRowHeight) << printed.text;
    const int columns = cut == Cut::AtLineWidth ? 88 : Characters(printed.text);
    EXPECT_EQ(cell.Width(), columns * kColumnWidth) << printed.text;
    rows.push_back(std::to_string((cell.top - kTopMargin) / kRowHeight) + " " + printed.text);
  }
  return rows;
}

}  // namespace printed
