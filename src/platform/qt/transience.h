// Every window the program opens while its main window exists stands over
// the main window: it is transient for it, so that the window system keeps
// it above the main window, minimises it with it, and (where the window
// system places windows itself, as Wayland's compositors do) puts it over
// it. Windows that open before the main window, and popups, have none.
#pragma once

class QWidget;

namespace platform::qt {

// Watches every top-level window as it is shown. Call once, at start-up.
void InstallTransience();

// The window the others stand over; nullptr when it goes.
void SetMainWindow(QWidget* window);

}  // namespace platform::qt
