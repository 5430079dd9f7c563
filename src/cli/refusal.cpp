// Refusals and the places they name.
#include "cli/refusal.h"

#include <algorithm>
#include <utility>

Refusal::Refusal(std::string where, const std::string& what)
    : std::runtime_error(what), where(std::move(where)) {}

namespace {

// UTF-8 continuation bytes have the top bits 10, so "é" (C3 A9) counts once, at C3.
bool BeginsCharacter(char byte, bool utf8) {
  return !utf8 || (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

// Keeps a view, so the text must outlive this object. The leading 0 gives At a line start at or
// before every offset.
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
