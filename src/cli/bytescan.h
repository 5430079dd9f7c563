// Finding the first of a few bytes in a text, for the CSV reader and
// writer, the import's check of each field and the JSON Lines writer,
// which look at every byte of a file: sixteen bytes at a time where the
// processor compares them at once (SSE2, which every x86-64 has), then
// eight at a time in a word, then one by one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// True when a byte of the word is c: the classic test for a zero byte in
// the word xor c.
inline bool WordHoldsByte(std::uint64_t word, char c) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
  return ((x - kOnes) & ~x & kHighBits) != 0;
}

// True when a byte of the word is below 32: the same test against a
// borrow, which no byte of 128 or more can make.
inline bool WordHoldsByteBelowBlank(std::uint64_t word) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  return ((word - kBlanks) & ~word & kHighBits) != 0;
}

namespace bytescan {

#if defined(__SSE2__)
using Block = __m128i;
inline Block Equal(Block block, char c) { return _mm_cmpeq_epi8(block, _mm_set1_epi8(c)); }
inline Block BelowBlank(Block block) {
  const Block last = _mm_set1_epi8(0x1F);
  return _mm_cmpeq_epi8(_mm_max_epu8(block, last), last);
}
inline Block Either(Block a, Block b) { return _mm_or_si128(a, b); }
#else
struct Block {};  // no blocks: words and bytes alone
#endif

// Where the first byte that the tests accept lies in text from at;
// text.size() when none does. matches gives the block's matching bytes,
// words whether a word holds one, test whether a byte is one.
template <typename Matches, typename Words, typename Test>
std::size_t FindFirst(std::string_view text, std::size_t at, [[maybe_unused]] Matches matches,
                      Words words, Test test) {
#if defined(__SSE2__)
  for (; at + sizeof(Block) <= text.size(); at += sizeof(Block)) {
    const Block block = _mm_loadu_si128(reinterpret_cast<const Block*>(text.data() + at));
    if (const int mask = _mm_movemask_epi8(matches(block))) {
      return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
  }
#endif
  for (std::uint64_t word = 0; at + sizeof word <= text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    if (words(word)) break;
  }
  for (; at < text.size(); ++at) {
    if (test(static_cast<unsigned char>(text[at]))) return at;
  }
  return text.size();
}

}  // namespace bytescan

// Where the first of the four bytes lies in text from at; text.size() when
// none does.
inline std::size_t FindFirstOfFour(std::string_view text, std::size_t at, char a, char b, char c,
                                   char d) {
  using bytescan::Block;
  return bytescan::FindFirst(
      text, at,
      [=](Block block) {
        using namespace bytescan;
        return Either(Either(Equal(block, a), Equal(block, b)),
                      Either(Equal(block, c), Equal(block, d)));
      },
      [=](std::uint64_t word) {
        return WordHoldsByte(word, a) || WordHoldsByte(word, b) || WordHoldsByte(word, c) ||
               WordHoldsByte(word, d);
      },
      [=](unsigned char x) {
        return x == static_cast<unsigned char>(a) || x == static_cast<unsigned char>(b) ||
               x == static_cast<unsigned char>(c) || x == static_cast<unsigned char>(d);
      });
}

// Where the first control code (0 to 31, or 127) lies in text; text.size()
// when none does.
inline std::size_t FirstControlCode(std::string_view text) {
  using bytescan::Block;
  return bytescan::FindFirst(
      text, 0,
      [](Block block) {
        using namespace bytescan;
        return Either(BelowBlank(block), Equal(block, '\x7F'));
      },
      [](std::uint64_t word) {
        return WordHoldsByteBelowBlank(word) || WordHoldsByte(word, '\x7F');
      },
      [](unsigned char x) { return x < 0x20 || x == 0x7F; });
}

// Where the first byte that a JSON string escapes (a quote, a backslash or
// a control code below 32) lies in text from at; text.size() when none does.
inline std::size_t FirstJsonEscape(std::string_view text, std::size_t at) {
  using bytescan::Block;
  return bytescan::FindFirst(
      text, at,
      [](Block block) {
        using namespace bytescan;
        return Either(BelowBlank(block), Either(Equal(block, '"'), Equal(block, '\\')));
      },
      [](std::uint64_t word) {
        return WordHoldsByteBelowBlank(word) || WordHoldsByte(word, '"') ||
               WordHoldsByte(word, '\\');
      },
      [](unsigned char x) { return x < 0x20 || x == '"' || x == '\\'; });
}
