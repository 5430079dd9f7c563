// Quitting: the question that is due, then an orderly end; a declined
// question flashes the caption and the program goes on.
#include "shell/quit.h"

#include <string>

#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/system.h"
#include "platform/window.h"
#include "shell/bitmaps.h"
#include "shell/recovery.h"
#include "shell/sounds.h"
#include "shell/state.h"

namespace {

constexpr int kCaptionFlashes = 10;

bool AskYesNo(const std::string& text) {
  return platform::ShowMessageBox(g_shell.mainWindow, kApplicationName, text,
                                  platform::MessageButtons::YesNo,
                                  platform::MessageIcon::Question) == platform::Answer::Yes;
}

// Ten inversions, so the caption ends as it began.
void FlashCaption() {
  for (int flash = 1; flash <= kCaptionFlashes; ++flash) {
    platform::FlashCaption(g_shell.mainWindow, flash % 2 == 1);
    platform::WaitMs(kTickMs);
  }
}

}  // namespace

void QuitProgram(QuitQuestion question) {
  PlayWave(Wave::GoAhead);
  bool yes = true;
  if (g_store.Modified) {
    yes = AskYesNo(std::string("DATA modified && NOT saved!") + kLineBreak + "Are you sure?");
  } else if (question == QuitQuestion::Ask) {
    yes = AskYesNo("Quit! Are you sure?");
  }
  if (!yes) {
    FlashCaption();
    return;
  }
  // The user chose to leave the changes: their copy goes too.
  DropRecoveryCopy();
  platform::StopTimer(g_shell.mainWindow, kClockTimerId);
  ReleaseBitmaps();
  platform::DestroyWindow(g_shell.mainWindow);
  g_shell.mainWindow = platform::kNoWindow;
  platform::SetWorkingFolder(g_shell.startupFolder);
  platform::EndProcess(0);
}
