// The controls of a form as Qt widgets: statics that ask the program's
// colour hook each time they are drawn, entries that take only what the
// ANSI code page holds, and buttons with faces of pictures.
#pragma once

#include <QWidget>

#include "platform/forms.h"

namespace platform::qt {

// Makes the control as a child of form (the window handle's widget) with
// its geometry, font and first text; buttons send their Button events.
QWidget* MakeControl(QWidget* form, WindowHandle handle, const ControlSpec& control,
                     const QFont& font);

// Ties a static to the static that labels it, for a screen reader; other
// controls are named by their labels already.
void TieLabel(QWidget* label, QWidget* value);

// Makes each static a text a screen reader reads by what it shows. Call
// once, after the application object is made.
void InstallAccessibleControls();

}  // namespace platform::qt
