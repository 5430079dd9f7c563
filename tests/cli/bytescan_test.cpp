// The byte scans the formats share, which look at eight bytes at a time:
// each finds the first byte it looks for wherever it lies in or after a
// word, whatever stands before the place it starts from.
#include <gtest/gtest.h>

#include <string>

#include "cli/bytescan.h"

namespace {

// Every length to five words, every start, every place of the escape from
// the start on (and none), an escape just before the start (where the
// reading of JSON strings starts again after one), and bytes that differ
// from an escaped byte in one bit, which are not taken for one.
TEST(FirstJsonEscape, FindsTheFirstEscapeFromWhereItStarts) {
  const char escapes[] = {'"', '\\', '\x00', '\x1F', '\n'};
  const char others[] = {'#', ']', ' ', '\x7F', '\xA2', '\xDC'};
  for (std::size_t length = 0; length <= 40; ++length) {
    for (std::size_t start = 0; start <= length; ++start) {
      for (std::size_t at = start; at <= length; ++at) {
        for (char escape : escapes) {
          std::string text(length, 'a');
          for (std::size_t i = start; i < length; ++i) text[i] = others[i % std::size(others)];
          if (start > 0) text[start - 1] = '"';
          if (at < length) text[at] = escape;
          EXPECT_EQ(FirstJsonEscape(text, start), at)
              << "length " << length << ", start " << start << ", escape " << int(escape);
        }
      }
    }
  }
}

// The CSV reader's four: every length to five words, every start, every
// place of the first of them (and none), another of them after it (which
// must not be taken first), one just before the start, and bytes one bit
// away from each of the four, which a word's borrow could mark wrongly.
TEST(FindFirstOfFour, FindsTheFirstOfTheFourFromWhereItStarts) {
  const char four[] = {';', '\n', '\r', '"'};
  const char others[] = {':', '\x0B', '\x0C', '#', '\xA2', '\xFF', ' '};
  for (std::size_t length = 0; length <= 40; ++length) {
    for (std::size_t start = 0; start <= length; ++start) {
      for (std::size_t at = start; at <= length; ++at) {
        for (std::size_t which = 0; which < std::size(four); ++which) {
          std::string text(length, 'a');
          for (std::size_t i = start; i < length; ++i) text[i] = others[i % std::size(others)];
          if (start > 0) text[start - 1] = four[(which + 1) % std::size(four)];
          if (at < length) text[at] = four[which];
          if (at + 1 < length) text[at + 1] = four[(which + 2) % std::size(four)];
          EXPECT_EQ(FindFirstOfFour(text, start, four[0], four[1], four[2], four[3]), at)
              << "length " << length << ", start " << start << ", byte " << int(four[which]);
        }
      }
    }
  }
}

}  // namespace
