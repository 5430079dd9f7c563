// Reads an XPM image held as C strings, for the tests: its size, colour
// table and pixels, without a toolkit.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace soundtest {

struct XpmPicture {
  int width = 0;
  int height = 0;
  std::map<std::string, std::string> colours;    // key to colour, "#C0C0C0" or "None"
  std::vector<std::vector<std::string>> pixels;  // [y][x], the colour of each

  const std::string& At(int x, int y) const { return pixels[y][x]; }
};

// Nothing when the header, the colour table or a row does not fit together.
std::optional<XpmPicture> ReadXpm(const char* const* xpm);

}  // namespace soundtest
