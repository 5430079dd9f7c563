// The help viewer's window, for the tests that look into it.
#pragma once

class QWidget;

namespace platform::qt {

// The window ShowHelpFile opened, kept for later calls; nullptr before the
// first. Its parts are named: "contents", "back", "forward", "using-help",
// "words" (the search line), "search" and "page" (the QTextBrowser).
QWidget* HelpViewerWindow();

}  // namespace platform::qt
