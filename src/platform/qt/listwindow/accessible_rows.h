// The list window as a screen reader sees it.
#pragma once

class QAccessibleInterface;
class QObject;

namespace platform::qt {

// For a list window, a window named by its caption; for its canvas, a list
// whose items are the rows it shows, each named by its text as drawn, the
// top row holding the focus. nullptr for any other object.
QAccessibleInterface* ListAccessible(QObject* object);

}  // namespace platform::qt
