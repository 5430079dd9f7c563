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

}  // namespace
