// Every window the program opens while its main window exists stands over
// the main window: it is transient for it, so that the window system keeps
// it above the main window, minimises it with it, and (where the window
// system chooses where windows go, as Wayland's compositors do) puts it
// over it. Popups (the choice lists, menus, tooltips) are the main
// window's too, whatever holds the focus as they open: on Wayland a popup
// without a parent would become a window of its own. Windows that open
// before the main window, and the windows that live beside the program (the
// help viewer) have none.
#pragma once

class QWidget;

namespace platform::qt {

// Watches every top-level window as it is shown. Call once, at start-up.
void InstallTransience();

// The window the others stand over; nullptr when it goes.
void SetMainWindow(QWidget* window);
// That window, or nullptr while there is none: the parent of popups that
// open from no widget of their own.
QWidget* MainWindow();

// Marks a top-level window that lives beside the program, stacked by the
// window system as any other, before it is first shown.
void LetStandAlone(QWidget* window);

}  // namespace platform::qt
