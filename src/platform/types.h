// The plain value types that cross the seam between the program and its
// platform layer: points, rectangles, colours, window handles, fonts,
// images, menus and sounds as the program's resources hold them.
// Nothing here belongs to a toolkit; both the Qt platform and the scripted
// test platform are written against these types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// Left and top are inside the rectangle, right and bottom just outside it.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

// A window made by the platform for the program. 0 is no window (the owner
// of a message box shown before the main window exists).
using WindowHandle = int;
inline constexpr WindowHandle kNoWindow = 0;

enum class Cursor { Arrow, Busy };

// A font as the program asks for it. The height follows the classic
// convention: positive is the height of the character cell, negative the
// height of the characters themselves (the cell less its internal leading).
// The face is the program's own name ("Arial", "Courier New",
// "MS Sans Serif"); the platform picks the installed face that stands in.
struct Font {
  std::string face;
  int height = 0;
  int weight = 400;
  bool operator==(const Font&) const = default;
};

struct FontMetrics {
  int height = 0;           // cell height: ascent plus descent
  int externalLeading = 0;  // space the font wants between lines
  int averageCharWidth = 0;
};

enum class Align { Left, Centre, Right };

// How a text is drawn in its rectangle. Texts are UTF-8; text cut from an
// item is converted by the caller (see text.h) before it is drawn.
struct TextStyle {
  Rgb foreground;
  Rgb background;
  bool opaque = true;  // fill the text's cells with the background
  Align align = Align::Left;
  bool centreVertically = true;
  bool prefix = false;  // "&&" shows "&", "&x" underlines x
};

// An image kept as XPM text (an array of C strings), as Qt and most X11
// tools read it.
using XpmImage = const char* const*;

// A picture as drawn pixel for pixel, and the same drawing at twice its
// size for screens with more than one device pixel to a pixel; doubled is
// nullptr where there is none, and the picture is then enlarged.
struct Picture {
  XpmImage normal = nullptr;
  XpmImage doubled = nullptr;
};

// One entry of a menu: a command (id > 0), a separator, or a submenu.
// Texts mark their access key with "&".
struct MenuItem {
  std::string text;
  int id = 0;
  bool separator = false;
  bool rightJustified = false;  // a top-level menu that stands at the bar's right end
  std::vector<MenuItem> submenu;
};

// A RIFF/WAVE file image embedded in the program; the name is its
// resource name ("WAVE_1").
struct WaveImage {
  const char* name;
  const unsigned char* bytes;
  std::size_t size;
};

}  // namespace platform
