// How a command of folioset-cli ends when it does not do its work: a
// refusal (exit status 1) says what and where in one line; a usage error
// (exit status 2) says what was wrong with the command line.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

// where is "FILE", or "FILE:LINE:COLUMN" when a place in it applies.
struct Refusal : std::runtime_error {
  Refusal(std::string where, const std::string& what);
  std::string where;
};

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A place in a text: its line (counted by line feeds) and the column of
// the character there, both from 1.
struct TextPlace {
  int line = 1;
  int column = 1;
};

// The places of a text's bytes. With utf8, a column counts characters (the
// bytes that begin one); otherwise every byte is one character. The lines
// are found once, so that many places cost little.
class TextPlaces {
 public:
  TextPlaces(std::string_view text, bool utf8);
  TextPlace At(std::size_t offset) const;

 private:
  std::string_view text_;
  bool utf8_;
  std::vector<std::size_t> lineStarts_;
};

// "FILE:LINE:COLUMN".
std::string Where(std::string_view path, TextPlace place);

// The length of the well-formed UTF-8 sequence at text[at] (1 to 4), or 0
// where none begins: a stray continuation byte, a sequence cut short or
// broken, an overlong form, a surrogate or a value above U+10FFFF.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at);

// The text as a message may show it: each byte that begins no well-formed
// sequence replaced by U+FFFD, so that no message carries bytes that are
// not UTF-8.
std::string ShownAsUtf8(std::string_view text);
