// The list window as a screen reader sees it.
#pragma once

class QAccessibleInterface;
class QObject;

namespace platform::qt {

// For a list window, a window named by its caption; for its canvas, a list
// whose items are the lines of the whole list, each named by its text as
// drawn while it is shown and described by its place ("30 of 10001"), the
// top line holding the focus. nullptr for any other object.
QAccessibleInterface* ListAccessible(QObject* object);

}  // namespace platform::qt
