// The bitmaps loaded when the main window is made: the toolbar's image
// strip and the up and down faces of the view form's picture buttons,
// indexed 0 PREV, 1 NEXT, 2 GOTO, 3 EXIT.
#pragma once

#include "platform/types.h"

inline constexpr int kPictureButtonCount = 4;

struct Bitmaps {
  platform::Picture toolbarStrip;
  platform::Picture upFaces[kPictureButtonCount];
  platform::Picture downFaces[kPictureButtonCount];
};

extern Bitmaps g_bitmaps;

void LoadBitmaps();
void ReleaseBitmaps();
