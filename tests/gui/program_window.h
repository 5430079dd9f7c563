// The program's own main window on Qt's offscreen platform, made as
// start-up makes it, for the tests that drive the program's drawing on the
// real widgets.
#pragma once

#include <QWidget>

#include "platform/qt/registry.h"
#include "platform/window.h"
#include "shell/mainwindow.h"
#include "shell/state.h"

namespace qt_test {

enum class Toolbar { Without, With };

// Makes the main window (its height by the screen, a fixed date in its
// panel) and returns its widget; the caller waits until it is exposed.
inline QWidget* MakeProgramMainWindow(Toolbar toolbar) {
  g_shell = ShellState{};
  g_shell.mainWindowHeight = MainWindowHeight(platform::ScreenSize());
  g_shell.dateText = "Thu, Sep 3/98";
  SetUpProgramIcon();
  CreateMainWindow();
  if (toolbar == Toolbar::With) CreateMainToolbar();
  return platform::qt::WidgetOf(g_shell.mainWindow);
}

}  // namespace qt_test
