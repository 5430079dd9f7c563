// Refusals and the places they name.
#include "cli/refusal.h"

#include <algorithm>
#include <utility>

// Carries a refusal with the place it names, turns byte offsets into lines and columns, and tells
// well-formed UTF-8 from broken. TextPlaces records the line starts once and At searches them;
// Utf8SequenceAt judges one sequence, and ShownAsUtf8 walks a text by its answers.
Refusal::Refusal(std::string where, const std::string& what)
    : std::runtime_error(what), where(std::move(where)) {}

namespace {

bool BeginsCharacter(char byte, bool utf8) {
  return !utf8 || (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

TextPlaces::TextPlaces(std::string_view text, bool utf8) : text_(text), utf8_(utf8) {
  lineStarts_.push_back(0);
  for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1)) {
    lineStarts_.push_back(i + 1);
  }
}

TextPlace TextPlaces::At(std::size_t offset) const {
  offset = std::min(offset, text_.size());
  auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  const std::size_t start = *(after - 1);
  TextPlace place;
  place.line = static_cast<int>(after - lineStarts_.begin());
  for (std::size_t i = start; i < offset; ++i) {
    if (BeginsCharacter(text_[i], utf8_)) ++place.column;
  }
  return place;
}

std::string Where(std::string_view path, TextPlace place) {
  return std::string(path) + ":" + std::to_string(place.line) + ":" + std::to_string(place.column);
}

// The offset has to lie inside the text, since the lead byte is read before any length is checked.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const std::size_t left = text.size() - at;
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  // The range of the byte after the lead, which rules out the overlong
  // forms, the surrogates and what lies above U+10FFFF; the bytes after it
  // are any continuation byte.
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The length is tested first, which keeps byte(1) and the loop within the text.
  if (left < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

std::string ShownAsUtf8(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8SequenceAt(text, at);
    if (length == 0) {
      shown += "\xEF\xBF\xBD";
      // Only one byte is passed over, so E2 82 before "a" becomes two U+FFFD and the "a" is kept.
      ++at;
    } else {
      shown.append(text.substr(at, length));
      at += length;
    }
  }
  return shown;
}
