// Reads an XPM image held as C strings, for the tests.
#include "xpm_image.h"

#include <cctype>
#include <cstring>
#include <sstream>

namespace soundtest {

// Turns the strings of an XPM image into a grid of colour names: the header string gives the
// counts, the next colourCount strings fill the key table, and each later string is a row of
// pixels looked up in it. Any disagreement found on the way yields nothing instead of a partial
// picture.
std::optional<XpmPicture> ReadXpm(const char* const* xpm) {
  if (xpm == nullptr || xpm[0] == nullptr) return std::nullopt;
  XpmPicture picture;
  int colourCount = 0, perPixel = 0;
  std::istringstream header(xpm[0]);
  if (!(header >> picture.width >> picture.height >> colourCount >> perPixel) || perPixel < 1) {
    return std::nullopt;
  }
  for (int i = 1; i <= colourCount; ++i) {
    std::string line = xpm[i];
    std::istringstream rest(line.substr(perPixel));
    std::string visual, colour;
    if (line.size() <= static_cast<std::size_t>(perPixel) || !(rest >> visual >> colour) ||
        visual != "c") {
      return std::nullopt;
    }
    // Upper case throughout lets callers compare colours as plain strings, so "#c0c0c0" matches
    // "#C0C0C0"; transparency alone is spelt "None".
    for (char& ch : colour) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (colour == "NONE") colour = "None";
    picture.colours[line.substr(0, perPixel)] = colour;
  }
  // A key listed twice overwrites its first entry, leaving the map smaller than the header's
  // count.
  if (picture.colours.size() != static_cast<std::size_t>(colourCount)) return std::nullopt;
  for (int y = 0; y < picture.height; ++y) {
    const char* row = xpm[1 + colourCount + y];
    if (row == nullptr || std::strlen(row) != static_cast<std::size_t>(picture.width * perPixel)) {
      return std::nullopt;
    }
    std::vector<std::string> line;
    for (int x = 0; x < picture.width; ++x) {
      auto found = picture.colours.find(std::string(row + x * perPixel, perPixel));
      if (found == picture.colours.end()) return std::nullopt;
      line.push_back(found->second);
    }
    picture.pixels.push_back(std::move(line));
  }
  return picture;
}

}  // namespace soundtest
