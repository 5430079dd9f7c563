// Message boxes with the command caption.
#include "shell/ask.h"

#include "shell/state.h"

// Derives the icon from the button set, so callers choose only the buttons; any set other than Ok
// is treated as a question.
platform::Answer Ask(std::string_view text, platform::MessageButtons buttons) {
  platform::MessageIcon icon = buttons == platform::MessageButtons::Ok
                                   ? platform::MessageIcon::Information
                                   : platform::MessageIcon::Question;
  return platform::ShowMessageBox(g_shell.mainWindow, CommandCaption(), text, buttons, icon);
}
