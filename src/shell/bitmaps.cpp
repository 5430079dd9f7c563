// The bitmaps, found among the program's resources by name.
#include "shell/bitmaps.h"

#include <string>

#include "resources/resources.h"

// Keeps one shared set of images, empty until LoadBitmaps fills it and again after ReleaseBitmaps.
Bitmaps g_bitmaps;

void LoadBitmaps() {
  g_bitmaps.toolbarStrip = resources::BitmapPicture("BITMAP_1");
  for (int k = 0; k < kPictureButtonCount; ++k) {
    g_bitmaps.upFaces[k] = resources::BitmapPicture("BITMAP_" + std::to_string(2 * k + 3));
    g_bitmaps.downFaces[k] = resources::BitmapPicture("BITMAP_" + std::to_string(2 * k + 4));
  }
}

void ReleaseBitmaps() { g_bitmaps = Bitmaps{}; }
