// Top-level windows by the outer frame the program gives each of them, and
// the width a caption needs.
//
// Where the window system places windows and draws their frames (X11, and
// Qt's offscreen platform, which makes up a frame), a window's frame covers
// the program's rectangle. Where it does not (Wayland: no program may place
// its windows, and the toolkit draws the caption inside the window), the
// window's client area gets the size it has inside a classic X11 frame, so
// that every control the program lays out fits as it does there, and the
// frame is what it is.
#pragma once

#include <QSize>
#include <QString>

#include "platform/types.h"

class QWidget;

namespace platform::qt {

// How a window takes the size of its inside: fixed, unless the window has
// a rule of its own.
using SizeRule = void (*)(QWidget* window, QSize size);
void FixSize(QWidget* window, QSize size);

// Whether the window system places top-level windows where the program
// asks; known from the toolkit's platform (every Wayland one does not).
bool WindowSystemPlacesWindows();

// The client size a window of that outer size has inside a classic X11
// frame: a 20-pixel caption and a 1-pixel border.
QSize ClassicClientSize(QSize frame);

// Shows the window with its outer frame covering frame, or, where the
// window system does not place windows where the program asks, with its
// client area the classic size.
void ShowFramed(QWidget* window, const Rect& frame, SizeRule setSize = FixSize);

// The least width of a window whose caption shows whole: the caption in
// the window system's title font, and room for the frame's icon and
// buttons beside it.
int CaptionWidth(const QString& caption);

}  // namespace platform::qt
