// Printed lines are laid out by columns, one character a column, whatever
// the bytes of their UTF-8 characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A line of blanks, width columns wide, that texts are written over.
class ColumnLine {
 public:
  explicit ColumnLine(int width);
  // Writes the text's characters from the 1-based column on; what would
  // pass the line's width is dropped.
  void WriteAt(int column, std::string_view utf8);
  std::string Text() const;

 private:
  std::vector<std::string> cells_;  // one UTF-8 character each
};

// The number of characters of a UTF-8 text.
int CharacterCount(std::string_view utf8);

// The text cut into pieces of width characters, the last holding the rest;
// an empty text is one empty piece.
std::vector<std::string> Pieces(std::string_view utf8, int width);
