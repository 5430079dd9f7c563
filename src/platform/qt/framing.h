// Top-level windows placed by their outer frame, as the program gives
// every window's place: the window manager's frame included, where there
// is one.
#pragma once

#include "platform/types.h"

#include <QSize>

class QWidget;

namespace platform::qt {

// How a window takes the size of its inside: fixed, unless the window has
// a rule of its own.
using SizeRule = void (*)(QWidget* window, QSize size);
void FixSize(QWidget* window, QSize size);

// Shows the window with its outer frame covering frame.
void ShowFramed(QWidget* window, const Rect& frame, SizeRule setSize = FixSize);

}  // namespace platform::qt
