// Letter case as the program ignores it when it compares or searches item
// text: the ANSI capitals, codes 65-90 (A-Z) and 192-222, gain 32; every
// other code stays as it is.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> table{};
  for (int code = 0; code < 256; ++code) {
    bool capital = (code >= 65 && code <= 90) || (code >= 192 && code <= 222);
    table[static_cast<std::size_t>(code)] = static_cast<unsigned char>(capital ? code + 32 : code);
  }
  return table;
}
// One lookup a byte, so that a search folds a whole index quickly.
inline constexpr std::array<unsigned char, 256> kFoldTable = MakeFoldTable();

inline char FoldedChar(char c) {
  return static_cast<char>(kFoldTable[static_cast<unsigned char>(c)]);
}

// Folds count bytes from `from` into `to`.
inline void FoldInto(const char* from, std::size_t count, char* to) {
  for (std::size_t i = 0; i < count; ++i) to[i] = FoldedChar(from[i]);
}

inline std::string Folded(std::string_view text) {
  std::string folded(text.size(), ' ');
  FoldInto(text.data(), text.size(), folded.data());
  return folded;
}
