// Top-level windows placed by their outer frame, as the program gives
// every window's place: the window manager's frame included, where there
// is one.
#pragma once

#include "platform/types.h"

class QWidget;

namespace platform::qt {

// Shows the window, fixed in size, with its outer frame covering frame.
void ShowFramed(QWidget* window, const Rect& frame);

}  // namespace platform::qt
