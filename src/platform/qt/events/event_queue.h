// The program's event queue as the Qt platform fills it. Whatever the
// widgets see that the program must hear of goes through Enqueue; the
// program takes it out with WaitEvent (events.h).
#pragma once

#include <functional>

#include "platform/events.h"

namespace platform::qt {

// Adds the event at the end of the queue. A Timer event with the same
// window and id, or a Paint event of the same window, already waiting
// absorbs it.
void Enqueue(const Event& event);

// A command from window's menu or toolbar, at the end of the queue.
void EnqueueCommand(WindowHandle window, int id, CommandSource source);

// Forgets the waiting events of a window that is going away.
void DropEventsOf(WindowHandle window);

// Runs the toolkit's own events (painting, timers, window-system
// notices), never user input, until done() holds or maxMs have passed.
// Returns whether done() held. Without done it simply waits maxMs.
bool ProcessUntil(const std::function<bool()>& done, int maxMs);

}  // namespace platform::qt
