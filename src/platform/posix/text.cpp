// Code-page conversions with glibc's iconv. Conversions are made whole or
// not at all: the ANSI direction refuses a text it cannot hold.
#include "platform/text.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace platform {

namespace {

// Converts text between two code pages; false when a character has no
// place in the target or the input is not valid in its own code page.
bool Convert(const char* to, const char* from, std::string_view text, std::string* out) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  out->clear();
  std::string input(text);
  char* in = input.data();
  std::size_t inLeft = input.size();
  char buffer[1024];
  bool ok = true;
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    std::size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    out->append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  iconv_close(converter);
  return ok;
}

// Windows-1252 leaves five codes unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D),
// which iconv refuses. Item bytes are shown whatever they are, so those
// codes show as the C1 control characters of the same number.
std::string AnsiByteToUtf8(unsigned char byte) {
  std::string out;
  if (!Convert("UTF-8", "WINDOWS-1252", std::string(1, static_cast<char>(byte)), &out)) {
    out = static_cast<char>(0xC0 | (byte >> 6));
    out += static_cast<char>(0x80 | (byte & 0x3F));
  }
  return out;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  if (Convert("UTF-8", "WINDOWS-1252", ansi, &out)) return out;
  out.clear();
  for (unsigned char byte : ansi) out += AnsiByteToUtf8(byte);
  return out;
}

std::string OemToUtf8(std::string_view oem) {
  std::string out;
  Convert("UTF-8", "CP437", oem, &out);  // every byte of code page 437 has a character
  return out;
}

bool Utf8ToAnsi(std::string_view utf8, std::string* ansi) {
  return Convert("WINDOWS-1252", "UTF-8", utf8, ansi);
}

}  // namespace platform
