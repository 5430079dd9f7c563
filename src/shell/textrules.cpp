// Decimal numbers and the capitals rule on UTF-8 texts.
#include "shell/textrules.h"

#include <cstdint>

std::string Decimal(long long number) { return std::to_string(number); }

std::string TwoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
         static_cast<char>('0' + value % 10);
}

namespace {

// Appends the UTF-8 form of a code point below 0x800.
void AppendTwoByte(std::string& out, std::uint32_t code) {
  out += static_cast<char>(0xC0 | (code >> 6));
  out += static_cast<char>(0x80 | (code & 0x3F));
}

}  // namespace

std::string Capitals(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte >= 'a' && byte <= 'z') {
      out += static_cast<char>(byte - 32);
      continue;
    }
    // Code points 224 to 254 are two bytes, 0xC3 then 0xA0 to 0xBE.
    if (byte == 0xC3 && i + 1 < utf8.size()) {
      auto next = static_cast<unsigned char>(utf8[i + 1]);
      std::uint32_t code = 0xC0 | (next & 0x3F);
      if ((next & 0xC0) == 0x80 && code >= 224 && code <= 254) {
        AppendTwoByte(out, code - 32);
        ++i;
        continue;
      }
    }
    out += static_cast<char>(byte);
  }
  return out;
}
