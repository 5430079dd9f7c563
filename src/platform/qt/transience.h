// Every window the program opens while its main window exists stands over
// the main window: it is transient for it, so that the window system keeps
// it above the main window, minimises it with it, and (where the window
// system chooses where windows go, as Wayland's compositors do) puts it
// over it. Windows that open before the main window, popups, and the
// windows that live beside the program (the help viewer) have none.
#pragma once

class QWidget;

namespace platform::qt {

// Watches every top-level window as it is shown. Call once, at start-up.
void InstallTransience();

// The window the others stand over; nullptr when it goes.
void SetMainWindow(QWidget* window);

// Marks a top-level window that lives beside the program, stacked by the
// window system as any other, before it is first shown.
void LetStandAlone(QWidget* window);

}  // namespace platform::qt
