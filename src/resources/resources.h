// The program's resources, looked up by their names as the rest of the
// program knows them: the menu MENU_1, the string table, the icon ICON_1,
// the bitmaps BITMAP_1 and BITMAP_3 to BITMAP_10, and the sounds WAVE_1 to
// WAVE_3.
#pragma once

#include <string_view>
#include <vector>

#include "platform/types.h"

namespace resources {

// The menu bar MENU_1.
const std::vector<platform::MenuItem>& Menu();

// The string table text with that number; empty when there is none.
std::string_view StringText(int id);

// nullptr when there is no image of that name.
platform::XpmImage Icon(std::string_view name);
platform::XpmImage Bitmap(std::string_view name);
// The same images with their drawings at twice the size; empty when there
// is no image of that name.
platform::Picture IconPicture(std::string_view name);
platform::Picture BitmapPicture(std::string_view name);

// nullptr when there is no sound of that name.
const platform::WaveImage* Wave(std::string_view name);

}  // namespace resources
