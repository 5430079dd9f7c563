// The entries of menus (the menu bar's and the choice lists) as a screen
// reader sees them.
#pragma once

#include <QString>

namespace platform::qt {

// An entry's words as a screen reader says them: its text without the
// access key's mark and without the angle brackets that show the key
// ("<&R>ead" says "Read", "Write <&A>s" "Write As").
QString SpokenEntryName(const QString& text);

// Makes every entry of a menu an accessible object named by its words, an
// entry that opens a submenu a menu, and the menus and the menu bar
// objects whose children are their entries. Call once, after the
// application object is made.
void InstallAccessibleMenus();

}  // namespace platform::qt
