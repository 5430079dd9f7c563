// Finding the first of a few bytes in a text eight bytes at a time, for
// the CSV reader and writer, the import's check of each field and the JSON
// Lines writer, which look at every byte of a file. (Sixteen at a time by
// SSE2 was measured no faster: most fields are short.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// True when a byte of the word is c: the classic test for a zero byte in
// the word xor c.
inline bool WordHoldsByte(std::uint64_t word, char c) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
  return ((x - kOnes) & ~x & kHighBits) != 0;
}

// Where the first of the four bytes lies in text from at; text.size() when
// none does.
inline std::size_t FindFirstOfFour(std::string_view text, std::size_t at, char a, char b, char c,
                                   char d) {
  for (std::uint64_t word = 0; at + sizeof word <= text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    if (WordHoldsByte(word, a) || WordHoldsByte(word, b) || WordHoldsByte(word, c) ||
        WordHoldsByte(word, d)) {
      break;
    }
  }
  for (; at < text.size(); ++at) {
    const char x = text[at];
    if (x == a || x == b || x == c || x == d) return at;
  }
  return text.size();
}

// True when a byte of the word is below 32: the same test against a
// borrow, which no byte of 128 or more can make.
inline bool WordHoldsByteBelowBlank(std::uint64_t word) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  return ((word - kBlanks) & ~word & kHighBits) != 0;
}

// True when a byte of the word is below 32 or 127, and at times for a byte
// of 255 (whose carry makes 126 after it look like 127): each byte's
// borrow below 32 and its carry from 127, in one test. A word it holds is
// looked at byte by byte.
inline bool WordMayHoldControlCode(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  return (((word - kBlanks) | (word + kOnes)) & ~word & kHighBits) != 0;
}

// Where the first control code (0 to 31, or 127) lies in text; text.size()
// when none does.
inline std::size_t FirstControlCode(std::string_view text) {
  std::size_t at = 0;
  for (std::uint64_t word = 0; at + sizeof word <= text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    if (WordMayHoldControlCode(word)) break;
  }
  for (; at < text.size(); ++at) {
    const auto code = static_cast<unsigned char>(text[at]);
    if (code < 0x20 || code == 0x7F) return at;
  }
  return text.size();
}

// Where the first byte that a JSON string escapes (a quote, a backslash or
// a control code below 32) lies in text from at; text.size() when none does.
inline std::size_t FirstJsonEscape(std::string_view text, std::size_t at) {
  for (std::uint64_t word = 0; at + sizeof word <= text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    if (WordHoldsByteBelowBlank(word) || WordHoldsByte(word, '"') || WordHoldsByte(word, '\\')) {
      break;
    }
  }
  for (; at < text.size(); ++at) {
    const auto code = static_cast<unsigned char>(text[at]);
    if (code < 0x20 || code == '"' || code == '\\') return at;
  }
  return text.size();
}
