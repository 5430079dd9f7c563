// Error and no-data reports.
#include "index/errors.h"

#include <string>

#include "platform/dialogs.h"
#include "platform/window.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "shell/textrules.h"

// Runs an operation and turns a FileError it throws into a refusal sound and a message box, then
// forgets the current name; other exceptions pass through.
void RunTrapped(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const platform::FileError& error) {
    ReportError(error);
  }
}

// Open files are closed by their owners as the failure unwinds them.
void ReportError(const platform::FileError& error) {
  RepaintMainWindow();
  // A failure thrown inside LoadIndexFile skips its own cursor reset and repaint, so both are done
  // here, before the box waits.
  platform::SetCursor(platform::Cursor::Arrow);
  PlayWave(Wave::Refusal);
  std::string text = "Error #" + Decimal(error.number) + "/" + error.text;
  platform::ShowMessageBox(g_shell.mainWindow, CommandCaption(), text, platform::MessageButtons::Ok,
                           platform::MessageIcon::Information);
  g_store.CurrentName.clear();
  g_store.CurrentFolder = g_store.ChooserFolder;
}

void ReportNoData() {
  PlayWave(Wave::Refusal);
  FlashStatus(g_shell.commandWord + " - No data in memory!", colour::DarkRed, 35);
}
