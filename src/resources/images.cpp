// The program's pictures by resource name: the icon, the toolbar strip and
// the faces of the view form's picture buttons. They are drawn by
// images/draw_images.py and kept here as XPM text.
#include <array>

#include "resources/resources.h"

namespace resources {
namespace {

#include "resources/images/exit_down.xpm"
#include "resources/images/exit_up.xpm"
#include "resources/images/goto_down.xpm"
#include "resources/images/goto_up.xpm"
#include "resources/images/icon.xpm"
#include "resources/images/next_down.xpm"
#include "resources/images/next_up.xpm"
#include "resources/images/prev_down.xpm"
#include "resources/images/prev_up.xpm"
#include "resources/images/toolbar.xpm"

struct NamedImage {
  std::string_view name;
  platform::XpmImage image;
};

constexpr std::array kIcons{
    NamedImage{"ICON_1", icon_xpm},
};

// Each picture button has its up face under an odd number and its down face
// under the next.
constexpr std::array kBitmaps{
    NamedImage{"BITMAP_1", toolbar_xpm},    NamedImage{"BITMAP_3", prev_up_xpm},
    NamedImage{"BITMAP_4", prev_down_xpm},  NamedImage{"BITMAP_5", next_up_xpm},
    NamedImage{"BITMAP_6", next_down_xpm},  NamedImage{"BITMAP_7", goto_up_xpm},
    NamedImage{"BITMAP_8", goto_down_xpm},  NamedImage{"BITMAP_9", exit_up_xpm},
    NamedImage{"BITMAP_10", exit_down_xpm},
};

template <std::size_t N>
platform::XpmImage Find(const std::array<NamedImage, N>& table, std::string_view name) {
  for (const NamedImage& entry : table) {
    if (entry.name == name) return entry.image;
  }
  return nullptr;
}

}  // namespace

platform::XpmImage Icon(std::string_view name) { return Find(kIcons, name); }
platform::XpmImage Bitmap(std::string_view name) { return Find(kBitmaps, name); }

}  // namespace resources
