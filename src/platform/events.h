// The program's event queue. The platform turns what happens on screen into
// these events; the program pulls them one at a time with WaitEvent, in its
// main loop and in the waiting loop of every screen, and acts only on the
// kinds that loop lists. Timer ticks and repaint requests coalesce: at most
// one of each is pending per window.
#pragma once

#include "platform/types.h"

namespace platform {

enum class EventKind {
  Char,         // a typed character; code is its 8-bit ANSI code (0 to 255)
  Command,      // a menu item or toolbar button; code is its id
  Timer,        // code is the timer id
  RightButton,  // the right mouse button went down over window
  Close,        // the close box, Alt+F4 or the window manager asks to close
  KeyDown,      // a key without Alt; code is a Key
  SysKeyDown,   // a key held with Alt; code is a Key
  Button,       // a button on a form was activated; code is its control id
  Scroll,       // a scroll bar of window; code is a ScrollAction
  Paint,        // window must be drawn again
};

enum class CommandSource { Menu, Toolbar };

enum class ScrollBar { Vertical, Horizontal };

enum class ScrollAction {
  LineBack,  // line up, line left
  LineForward,
  PageBack,
  PageForward,
  ThumbTrack,  // value is the thumb's position
  Other,       // thumb released, top, bottom, end of scrolling
};

// Key codes of KeyDown and SysKeyDown. Letters and digits are their
// capital ASCII codes.
namespace key {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int F1 = 112;
inline constexpr int F4 = 115;
inline constexpr int F10 = 121;
}  // namespace key

struct Event {
  EventKind kind = EventKind::Paint;
  WindowHandle window = kNoWindow;
  int code = 0;
  int value = 0;
  CommandSource source = CommandSource::Menu;
  ScrollBar bar = ScrollBar::Vertical;
};

// Waits until an event is there and hands it over.
Event WaitEvent();

// Blocks for ms milliseconds by the platform clock. Windows are repainted
// meanwhile, but input waits in the queue and is handed over afterwards, in
// the order it came.
void WaitMs(int ms);

// Returns when no mouse button is held down any more.
void WaitNoMouseButton();

// Puts a command at the end of the queue as if it came from window's menu.
void PostCommand(WindowHandle window, int id);

// A delayed call: call runs once on the program's thread, delayMs after the
// latest start of its id, wherever the program then waits: in WaitEvent
// (before the event that wait hands over), a timed wait, the wait for the
// mouse, and every dialog of dialogs.h and of the utility library (message
// boxes, choice lists, the Save dialog, About, the text prompt, the file
// choice, the disk jobs), as the ending hook of hooks.h runs wherever the
// toolkit runs. A call that comes due while the program is busy (the
// toolkit runs only to draw a meter or map a window) runs when it next
// waits, so a call never finds the program in the middle of a step; but it
// may find it in the middle of a command, a dialog open, and so must only
// note or hand over, never ask, wait or change what the open command works
// on. A wait of the platform's own that runs the toolkit for the program
// (a wait for the print server, say) lets the calls run as the dialogs do
// (on Qt: a qt::ProgramWaits held while it waits). Starting a call again
// before it ran moves it on, so a burst of starts makes one call.
using DelayedCall = void (*)();
void StartDelayedCall(int id, int delayMs, DelayedCall call);
void StopDelayedCall(int id);

}  // namespace platform
