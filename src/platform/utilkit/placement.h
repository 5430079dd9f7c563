// Where the library's dialogs appear: the left edge of the screen at the
// caller's top, as wide as asked but never narrower than their contents.
#pragma once

class QWidget;

namespace utilkit {

// Moves the window's frame to (0, top) and sizes it to the width asked for,
// or the width its layout needs when that is more. A height of 0 takes the
// height the layout asks for.
void PlaceDialog(QWidget* dialog, int top, int width, int height);

}  // namespace utilkit
