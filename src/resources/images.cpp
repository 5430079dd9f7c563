// The program's pictures by resource name: the icon, the toolbar strip and
// the faces of the view form's picture buttons, each also drawn at twice
// its size. They are drawn by images/draw_images.py and kept here as XPM
// text.
#include <array>

#include "resources/resources.h"

namespace resources {
namespace {

#include "resources/images/exit_down.xpm"
#include "resources/images/exit_down_2x.xpm"
#include "resources/images/exit_up.xpm"
#include "resources/images/exit_up_2x.xpm"
#include "resources/images/goto_down.xpm"
#include "resources/images/goto_down_2x.xpm"
#include "resources/images/goto_up.xpm"
#include "resources/images/goto_up_2x.xpm"
#include "resources/images/icon.xpm"
#include "resources/images/icon_2x.xpm"
#include "resources/images/next_down.xpm"
#include "resources/images/next_down_2x.xpm"
#include "resources/images/next_up.xpm"
#include "resources/images/next_up_2x.xpm"
#include "resources/images/prev_down.xpm"
#include "resources/images/prev_down_2x.xpm"
#include "resources/images/prev_up.xpm"
#include "resources/images/prev_up_2x.xpm"
#include "resources/images/toolbar.xpm"
#include "resources/images/toolbar_2x.xpm"

struct NamedImage {
  std::string_view name;
  platform::Picture picture;
};

constexpr std::array kIcons{
    NamedImage{"ICON_1", {icon_xpm, icon_2x_xpm}},
};

// Each picture button has its up face under an odd number and its down face
// under the next.
constexpr std::array kBitmaps{
    NamedImage{"BITMAP_1", {toolbar_xpm, toolbar_2x_xpm}},
    NamedImage{"BITMAP_3", {prev_up_xpm, prev_up_2x_xpm}},
    NamedImage{"BITMAP_4", {prev_down_xpm, prev_down_2x_xpm}},
    NamedImage{"BITMAP_5", {next_up_xpm, next_up_2x_xpm}},
    NamedImage{"BITMAP_6", {next_down_xpm, next_down_2x_xpm}},
    NamedImage{"BITMAP_7", {goto_up_xpm, goto_up_2x_xpm}},
    NamedImage{"BITMAP_8", {goto_down_xpm, goto_down_2x_xpm}},
    NamedImage{"BITMAP_9", {exit_up_xpm, exit_up_2x_xpm}},
    NamedImage{"BITMAP_10", {exit_down_xpm, exit_down_2x_xpm}},
};

template <std::size_t N>
platform::Picture Find(const std::array<NamedImage, N>& table, std::string_view name) {
  for (const NamedImage& entry : table) {
    if (entry.name == name) return entry.picture;
  }
  return {};
}

}  // namespace

platform::XpmImage Icon(std::string_view name) { return Find(kIcons, name).normal; }
platform::XpmImage Bitmap(std::string_view name) { return Find(kBitmaps, name).normal; }
platform::Picture IconPicture(std::string_view name) { return Find(kIcons, name); }
platform::Picture BitmapPicture(std::string_view name) { return Find(kBitmaps, name); }

}  // namespace resources
