// Finding the first of a few bytes in a text eight bytes at a time, for
// the CSV reader and writer, the import's check of each field and the JSON
// Lines writer, which look at every byte of a file. (Sixteen at a time by
// SSE2 was measured no faster: most fields are short.)
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The high bit of each byte of the word that is c: the classic test for a
// zero byte in the word xor c. The lowest byte marked is the first c; a
// byte after it may be marked wrongly (by the borrow), none before it.
inline std::uint64_t BytesEqual(std::uint64_t word, char c) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
  return (x - kOnes) & ~x & kHighBits;
}

// True when a byte of the word is c.
inline bool WordHoldsByte(std::uint64_t word, char c) { return BytesEqual(word, c) != 0; }

// Where the first of the four bytes lies in text from at; text.size() when
// none does. Eight bytes at a time, the first of a word found by the
// lowest mark of the four (a wrong mark only ever follows a right one), the
// bytes after the last whole word one by one.
inline std::size_t FindFirstOfFour(std::string_view text, std::size_t at, char a, char b, char c,
                                   char d) {
  static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
  for (std::uint64_t word = 0; at + sizeof word <= text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    const std::uint64_t marks =
        BytesEqual(word, a) | BytesEqual(word, b) | BytesEqual(word, c) | BytesEqual(word, d);
    if (marks != 0) return at + std::countr_zero(marks) / 8;
  }
  for (; at < text.size(); ++at) {
    const char x = text[at];
    if (x == a || x == b || x == c || x == d) return at;
  }
  return text.size();
}

// True when one of the four bytes lies in text: eight bytes at a time, the
// last word ending where the text ends (overlapping the one before), so
// that no byte is looked at alone in a text of eight bytes or more.
inline bool HoldsOneOfFour(std::string_view text, char a, char b, char c, char d) {
  auto holds = [&](std::uint64_t word) {
    return WordHoldsByte(word, a) || WordHoldsByte(word, b) || WordHoldsByte(word, c) ||
           WordHoldsByte(word, d);
  };
  std::uint64_t word = 0;
  if (text.size() < sizeof word) return FindFirstOfFour(text, 0, a, b, c, d) != text.size();
  for (std::size_t at = 0; at + sizeof word < text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    if (holds(word)) return true;
  }
  std::memcpy(&word, text.data() + text.size() - sizeof word, sizeof word);
  return holds(word);
}

// The high bit of each byte of the word below 32: the same test against a
// borrow, which no byte of 128 or more can make, and as exact for the
// lowest byte marked.
inline std::uint64_t BytesBelowBlank(std::uint64_t word) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  return (word - kBlanks) & ~word & kHighBits;
}

// True when a byte of the word is below 32.
inline bool WordHoldsByteBelowBlank(std::uint64_t word) { return BytesBelowBlank(word) != 0; }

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

// The bytes of the word that a JSON string escapes (a quote, a backslash or
// a control code below 32), marked as above.
inline std::uint64_t JsonEscapes(std::uint64_t word) {
  return BytesBelowBlank(word) | BytesEqual(word, '"') | BytesEqual(word, '\\');
}

// Where the first byte that a JSON string escapes lies in text from at;
// text.size() when none does. Eight bytes at a time, the first escape of
// a word found by its lowest mark; the bytes after the last whole word in
// the last word of the text, which overlaps bytes found free of escapes
// already (where this call looked at a whole word).
inline std::size_t FirstJsonEscape(std::string_view text, std::size_t at) {
  static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  auto marksAt = [&text](std::size_t wordAt) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + wordAt, kWord);
    return JsonEscapes(word);
  };
  const std::size_t start = at;
  for (; at + kWord <= text.size(); at += kWord) {
    if (const std::uint64_t marks = marksAt(at)) return at + std::countr_zero(marks) / 8;
  }
  if (at == text.size()) return at;
  if (text.size() >= kWord && text.size() - kWord >= start) {
    const std::size_t last = text.size() - kWord;
    const std::uint64_t marks = marksAt(last);
    return marks == 0 ? text.size() : last + std::countr_zero(marks) / 8;
  }
  for (; at < text.size(); ++at) {
    const auto code = static_cast<unsigned char>(text[at]);
    if (code < 0x20 || code == '"' || code == '\\') return at;
  }
  return text.size();
}
