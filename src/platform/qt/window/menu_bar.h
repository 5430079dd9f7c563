// The main window's menu bar, built from the program's menu tree, and the
// reports to the menu-select hook while the user moves through it.
#pragma once

#include <vector>

#include "platform/window.h"

class QMenuBar;

namespace platform::qt {

void BuildMenuBar(QMenuBar* bar, WindowHandle window, const std::vector<MenuItem>& menu);

}  // namespace platform::qt
