// The list window: a top-level window whose client area is a canvas (drawn
// with canvas.h), with a vertical and a horizontal scroll bar. The bars
// never move by themselves: a click or a drag on them only queues a Scroll
// event (events.h) with the action, and the bar shows the position the
// program sets.
#pragma once

#include <string>

#include "platform/events.h"
#include "platform/types.h"

namespace platform {

struct ListWindowSpec {
  std::string caption;  // UTF-8
  Rect frame;           // outer rectangle on the screen, frame and caption included
  WindowHandle owner = kNoWindow;
};

// Creates and shows the window: a caption with the close box, no minimise
// or maximise box, a fixed size. Its keys come as KeyDown (and Char)
// events, its close box and Alt+F4 as Close.
WindowHandle CreateListWindow(const ListWindowSpec& request);

// The values the bar stands for, first to last; a range whose last value
// is below its first holds the first value alone.
void SetScrollRange(WindowHandle window, ScrollBar bar, int first, int last);
void SetScrollPosition(WindowHandle window, ScrollBar bar, int position);

// Tells a screen reader where the window stands in the list it shows: the
// top row shows line firstLine (from 1) of lineCount, and the rows below
// it the lines that follow. Nothing drawn changes; the reader reads each
// line's place in the whole list, and hears the top line when it changes.
void SetListPlace(WindowHandle window, int firstLine, int lineCount);

}  // namespace platform
