// The help viewer as a screen reader hears it: the search line, the link
// the keyboard moves to, and the title of each page the viewer opens.
#pragma once

class QLineEdit;
class QTextBrowser;
class QWidget;

namespace platform::qt {

// A line edit that tells a screen reader of its focus before it selects
// its text: the reader then speaks the line as it is tabbed to.
QLineEdit* MakeSearchLine(QWidget* parent);

// Makes the browser speak through a screen reader: each link the keyboard
// moves to takes the reader's focus as a link named by its text, and the
// title of each page the browser opens (its first line) is spoken as a
// notification, wherever the focus is.
void SpeakBrowser(QTextBrowser* browser);

}  // namespace platform::qt
