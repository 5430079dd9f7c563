// The status bar's painted panels as a screen reader sees them.
#pragma once

namespace platform::qt {

// Makes every canvas an accessible object whose children are, after its
// child widgets, the panels painted on it, each named by the text it shows,
// and then the status line's message, a notification shown with each new
// message; a list window's canvas is a list of its lines
// (accessible_rows.h).
// Call once, after the application object is made.
void InstallAccessiblePanels();

}  // namespace platform::qt
