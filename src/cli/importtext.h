// The text an import reads, whatever its format, and the places in it
// that messages name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "cli/refusal.h"

// The file's text as read (UTF-8, a byte-order mark removed); the
// messages name places in it.
struct ImportText {
  std::string path;  // as messages name it
  std::string text;
  std::optional<TextPlaces> places;  // found once a message needs them

  std::string WhereIs(std::size_t offset) {
    if (!places) places.emplace(text, true);
    return Where(path, places->At(offset));
  }
};
