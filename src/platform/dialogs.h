// Modal dialogs of the platform. Each call shows its dialog, waits for the
// user and returns the answer; the program's own event queue waits meanwhile.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"
#include "platform/window.h"

namespace platform {

// The first button is the default one, which Return presses, except in
// YesNoNoDefault: a question whose Yes cannot be undone.
enum class MessageButtons { YesNo, Ok, YesNoCancel, OkCancel, YesNoNoDefault };
enum class MessageIcon { Question, Information };
enum class Answer { Yes, No, Cancel, Ok };

// Texts are shown as they stand ("&" is not an access key here); a line
// break in the text is carriage return and line feed. Closing the box any
// other way than by a button answers Cancel where there is one, else No or Ok.
Answer ShowMessageBox(WindowHandle owner, std::string_view caption, std::string_view text,
                      MessageButtons buttons, MessageIcon icon);

// A popup list of entries with its top-left corner at the screen point.
// Entries mark their access key with "&"; an entry "-" is a separator.
// Returns the 0-based position of the chosen entry, or 0 when the list is
// dismissed (Esc or a click elsewhere).
int ShowPopupChoice(const std::vector<std::string>& entries, Point topLeft);

// The average character width and the character height of the font the
// platform's dialogs and popup lists are drawn in.
FontMetrics DialogFontMetrics();

// The About box: the application's name, one more line of text, and the icon.
void ShowAboutBox(WindowHandle owner, std::string_view application, std::string_view otherText,
                  Picture icon);

struct FileType {
  std::string name;     // "Index-file"
  std::string pattern;  // "*.idx"
};

struct SaveDialogSpec {
  std::string title;
  std::string folder;  // the folder it opens in, ending in "/"
  std::string name;    // the name it proposes
  std::string defaultExtension;
  std::vector<FileType> types;
};

// The Save dialog: the folder must exist, and the dialog asks itself before
// an existing file is chosen to be replaced. Returns the chosen full path,
// or an empty text when the user cancelled.
std::string ShowSaveDialog(WindowHandle owner, const SaveDialogSpec& request);

}  // namespace platform
