// Code-page conversions: the ANSI code page by tables made once from its
// characters, a character at a time, the OEM code page by glibc's iconv.
// Conversions are made whole or not at all: the ANSI direction refuses a
// text it cannot hold.
#include "platform/text.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstring>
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

// The characters of the ANSI code page, Windows-1252, from code 0x80 to
// 0x9F, where it differs from ISO 8859-1 (each other code is the character
// of its own number); 0 for the five codes it leaves unassigned. A table of
// the program's own: loading iconv's module for it cost each export about
// a tenth of a millisecond, and the tests check the table against iconv
// code by code.
constexpr std::array<char16_t, 32> kCharactersFrom0x80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 0x98
};

// The UTF-8 of a character of the Basic Multilingual Plane.
std::string EncodeCharacter(char32_t character) {
  assert(character <= 0xFFFF);
  std::string out;
  if (character < 0x80) {
    out += static_cast<char>(character);
  } else if (character < 0x800) {
    out += static_cast<char>(0xC0 | (character >> 6));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (character >> 12));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  }
  return out;
}

// The UTF-8 of each code of the ANSI code page; empty for a code it leaves
// unassigned.
const std::array<std::string, 256>& CodeFaces() {
  static const std::array<std::string, 256> faces = [] {
    std::array<std::string, 256> made;
    for (char32_t code = 0; code < 256; ++code) {
      const bool differs = code >= 0x80 && code < 0x80 + kCharactersFrom0x80.size();
      const char32_t character = differs ? kCharactersFrom0x80[code - 0x80] : code;
      if (code == 0 || character != 0) made[code] = EncodeCharacter(character);
    }
    return made;
  }();
  return faces;
}

// Windows-1252 leaves five codes unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D).
// Item bytes are shown whatever they are, so those codes show as the C1
// control characters of the same number.
std::string AnsiByteToUtf8(unsigned char byte) {
  std::string out = CodeFaces()[byte];
  if (out.empty()) out = EncodeCharacter(byte);
  return out;
}

bool IsUnassignedCode(char32_t character) {
  for (char32_t code : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    if (character == code) return true;
  }
  return false;
}

// Where the run of ASCII codes from at ends: the first code of 128 or more,
// or the end of the text. Runs are long (a whole export's text may hold
// no other code): they are passed 32 bytes at a time, then eight, and the
// first code of 128 or more in a word is found by its high bit.
std::size_t AsciiRunEnd(std::string_view text, std::size_t at) {
  static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  constexpr std::size_t kWord = sizeof kHighBits;
  auto highBits = [&text](std::size_t wordAt) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + wordAt, kWord);
    return word & kHighBits;
  };
  while (at + 4 * kWord <= text.size() &&
         (highBits(at) | highBits(at + kWord) | highBits(at + 2 * kWord) |
          highBits(at + 3 * kWord)) == 0) {
    at += 4 * kWord;
  }
  for (; at + kWord <= text.size(); at += kWord) {
    if (const std::uint64_t high = highBits(at)) return at + std::countr_zero(high) / 8;
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

// The faces of the 256 codes of the ANSI code page in UTF-8, made once: a
// single-byte code page converts byte by byte, so a lookup a byte gives
// what a converter gives for the whole text, many times faster.
struct Face {
  char bytes[3];
  unsigned char length;
};

const std::array<Face, 256>& AnsiFaces() {
  static const std::array<Face, 256> faces = [] {
    std::array<Face, 256> made{};
    for (int code = 0; code < 256; ++code) {
      std::string face = AnsiByteToUtf8(static_cast<unsigned char>(code));
      made[static_cast<std::size_t>(code)].length = static_cast<unsigned char>(face.size());
      face.copy(made[static_cast<std::size_t>(code)].bytes, face.size());
    }
    return made;
  }();
  return faces;
}

// The character a UTF-8 sequence at text[*at] stands for, passing it; false
// for a sequence that is not well formed (overlong forms and surrogates
// included) or one beyond the Basic Multilingual Plane, which holds every
// character of the code page.
bool DecodeCharacter(std::string_view text, std::size_t* at, char32_t* character) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[*at + i]); };
  const std::size_t left = text.size() - *at;
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    *character = lead;
    *at += 1;
    return true;
  }
  const auto continues = [&](std::size_t i, unsigned char low, unsigned char high) {
    return i < left && byte(i) >= low && byte(i) <= high;
  };
  if (lead >= 0xC2 && lead <= 0xDF && continues(1, 0x80, 0xBF)) {
    *character = static_cast<char32_t>((lead & 0x1F) << 6 | (byte(1) & 0x3F));
    *at += 2;
    return true;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    if (!continues(1, low, high) || !continues(2, 0x80, 0xBF)) return false;
    *character =
        static_cast<char32_t>((lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F));
    *at += 3;
    return true;
  }
  return false;
}

// The code of each character of the code page, in a table of two levels:
// the character's high byte picks a block of 256 (all but a few of them the
// block of none), its low byte the code there, or kNoCode. Every character
// of the code page lies in the Basic Multilingual Plane, in five blocks.
constexpr std::int16_t kNoCode = -1;
constexpr std::size_t kBlockOfNone = 0;
constexpr std::size_t kMostBlocks = 8;

struct AnsiCodeTable {
  std::array<std::uint8_t, 256> blockOfHighByte{};
  std::array<std::array<std::int16_t, 256>, kMostBlocks> blocks;

  // The code of the character, or kNoCode.
  std::int16_t CodeOf(char32_t character) const {
    if (character > 0xFFFF) return kNoCode;
    return blocks[blockOfHighByte[character >> 8]][character & 0xFF];
  }
};

const AnsiCodeTable& AnsiCodes() {
  static const AnsiCodeTable table = [] {
    AnsiCodeTable made;
    for (auto& block : made.blocks) block.fill(kNoCode);
    std::size_t used = 1;  // the block of none
    for (int code = 0; code < 256; ++code) {
      // Only the codes the code page assigns: an unassigned code has no character.
      const std::string& face = CodeFaces()[static_cast<std::size_t>(code)];
      if (face.empty()) continue;
      std::size_t at = 0;
      char32_t character = 0;
      if (!DecodeCharacter(face, &at, &character)) continue;
      std::uint8_t& block = made.blockOfHighByte[character >> 8];
      if (block == kBlockOfNone) {
        assert(used < kMostBlocks);
        block = static_cast<std::uint8_t>(used++);
      }
      made.blocks[block][character & 0xFF] = static_cast<std::int16_t>(code);
    }
    return made;
  }();
  return table;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  AppendAnsiAsUtf8(ansi, &out);
  return out;
}

void AppendAnsiAsUtf8(std::string_view ansi, std::string* utf8) {
  const std::array<Face, 256>& faces = AnsiFaces();
  std::string& out = *utf8;
  out.reserve(out.size() + ansi.size() + ansi.size() / 8);
  std::size_t at = 0;
  while (at < ansi.size()) {
    // The ASCII codes are their own UTF-8: a run of them is copied, found
    // eight bytes at a time.
    std::size_t run = AsciiRunEnd(ansi, at);
    out.append(ansi.substr(at, run - at));
    if (run == ansi.size()) break;
    const Face& face = faces[static_cast<unsigned char>(ansi[run])];
    out.append(face.bytes, face.length);
    at = run + 1;
  }
}

std::string OemToUtf8(std::string_view oem) {
  std::string out;
  Convert("UTF-8", "CP437", oem, &out);  // every byte of code page 437 has a character
  return out;
}

namespace {

// The text from its first code beyond ASCII (at) on converted into *ansi,
// the ASCII codes before it copied as they are.
bool ConvertFrom(std::size_t at, std::string_view utf8, std::string* ansi,
                 UnassignedCodes unassigned) {
  const AnsiCodeTable& codes = AnsiCodes();
  // Never more codes than bytes: the text is made in place, and cut to
  // its length at the end.
  ansi->resize(utf8.size());
  char* out = std::copy(utf8.data(), utf8.data() + at, ansi->data());
  while (at < utf8.size()) {
    // The ASCII codes are the code page's own: a run of them is copied.
    const std::size_t run = AsciiRunEnd(utf8, at);
    out = std::copy(utf8.data() + at, utf8.data() + run, out);
    at = run;
    if (at == utf8.size()) break;
    char32_t character = 0;
    const bool decoded = DecodeCharacter(utf8, &at, &character);
    const std::int16_t code = decoded ? codes.CodeOf(character) : kNoCode;
    if (code != kNoCode) {
      *out++ = static_cast<char>(code);
    } else if (decoded && unassigned == UnassignedCodes::TakeBack && IsUnassignedCode(character)) {
      *out++ = static_cast<char>(character);
    } else {
      // What came before the character it cannot hold, as far as it went.
      ansi->resize(static_cast<std::size_t>(out - ansi->data()));
      return false;
    }
  }
  ansi->resize(static_cast<std::size_t>(out - ansi->data()));
  return true;
}

}  // namespace

bool Utf8ToAnsi(std::string_view utf8, std::string* room, std::string_view* ansi,
                UnassignedCodes unassigned) {
  const std::size_t at = AsciiRunEnd(utf8, 0);
  if (at == utf8.size()) {
    *ansi = utf8;
    return true;
  }
  const bool converted = ConvertFrom(at, utf8, room, unassigned);
  *ansi = *room;
  return converted;
}

bool Utf8ToAnsi(std::string_view utf8, std::string* ansi, UnassignedCodes unassigned) {
  // The ASCII codes are the code page's own: a text of them alone, as most
  // are, is copied whole.
  const std::size_t at = AsciiRunEnd(utf8, 0);
  if (at == utf8.size()) {
    ansi->assign(utf8);
    return true;
  }
  return ConvertFrom(at, utf8, ansi, unassigned);
}

std::string BlankControlCodes(std::string_view text) {
  std::string blanked(text);
  for (char& c : blanked) {
    if (IsControlCode(c)) c = ' ';
  }
  return blanked;
}

}  // namespace platform
