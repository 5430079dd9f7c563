// Error and no-data reports.
#include "shell/errors.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "platform/window.h"
#include "shell/ask.h"
#include "shell/colours.h"
#include "shell/painting.h"
#include "shell/sounds.h"
#include "shell/state.h"
#include "shell/textrules.h"

void RunTrapped(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const platform::FileError& error) {
    ReportError(error);
  } catch (const std::bad_alloc&) {
    // Memory the system refused ends the command like any other failure.
    ReportError(platform::FileError(ENOMEM, std::strerror(ENOMEM)));
  }
}

// Open files are closed by their owners as the failure unwinds them.
void ReportError(const platform::FileError& error) {
  RepaintMainWindow();
  platform::SetCursor(platform::Cursor::Arrow);
  PlayWave(Wave::Refusal);
  std::string text = "Error #" + Decimal(error.number) + "/" + error.text;
  Ask(text, platform::MessageButtons::Ok);
  g_store.CurrentName.clear();
  g_store.CurrentFolder = g_store.ChooserFolder;
}

void ReportNoData() {
  PlayWave(Wave::Refusal);
  FlashStatus(g_shell.commandWord + " - No data in memory!", colour::DarkRed, kMessageTicks);
}
