// Start-up, in the order of its steps, and the one event loop that runs
// until the program ends.
#include "app/startup.h"

#include <string>

#include "app/commands.h"
#include "files/ondisk.h"
#include "files/reading.h"
#include "platform/dialogs.h"
#include "platform/drives.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/window.h"
#include "shell/about.h"
#include "shell/mainwindow.h"
#include "shell/painting.h"
#include "shell/quit.h"
#include "shell/recovery.h"
#include "shell/recoveryoffer.h"
#include "shell/state.h"

namespace {

// Sets up the shared state in g_shell and g_store, reads the default index if it exists, builds
// the main window, then handles platform events one at a time. RunFolioset fixes the order: the
// read needs the path and the store that SetUpState makes. Typed characters and menu or toolbar
// numbers both end in DispatchCommand; painting, the clock and quitting are handled here.
constexpr char kNoMouseText[] = "works best with a mouse!";

// Without a mouse the user may still go on, or stop before any window.
void CheckMouse() {
  if (platform::MouseInstalled()) return;
  platform::Beep();
  std::string text = std::string(kApplicationName) + kNoMouseText;
  platform::Answer answer =
      platform::ShowMessageBox(platform::kNoWindow, kApplicationName, text,
                               platform::MessageButtons::OkCancel, platform::MessageIcon::Question);
  if (answer == platform::Answer::Cancel) platform::EndProcess(0);
}

void SetUpState() {
  // Both globals are replaced whole before their fields are filled, so anything stored in them
  // earlier is lost. startupFolder must be set before the drive and the store's folder, which are
  // taken from it.
  g_shell = ShellState{};
  g_shell.mainWindowHeight = MainWindowHeight(platform::ScreenSize());
  g_shell.startupFolder = platform::WorkingFolder();
  g_shell.dateText = MakeDateText(platform::Now());
  g_shell.freeSpaceDrive =
      platform::DriveLetterOf(g_shell.startupFolder, platform::MountedDrives());
  g_store = IndexStore(CapacityFor(platform::FreeMemoryBytes()));
  g_store.CurrentFolder = g_shell.startupFolder;
  g_store.CurrentName = kDefaultIndexName;
  // Joined as they stand, so the folder has to bring its own trailing separator.
  g_store.CurrentPath = g_store.CurrentFolder + g_store.CurrentName;
  StartRecovery();
  SetCopyBaseSource(KnownBaseForCopy);
}

// True when there was an index to read.
bool LoadDefaultIndex() {
  g_shell.commandWord = "Read";
  if (!platform::FileExists(g_store.CurrentPath)) return false;
  ReadIndexFile(ReadReport::InMessageBox);
  // Tells only that the file was there; how the read went is not passed on.
  return true;
}

bool IsMainWindow(const platform::Event& event) { return event.window == g_shell.mainWindow; }

void HandleEvent(const platform::Event& event) {
  using platform::EventKind;
  switch (event.kind) {
    case EventKind::Paint:
      if (IsMainWindow(event)) RepaintMainWindow();
      break;
    case EventKind::Char:
      DispatchCommand(event.code);
      break;
    case EventKind::Command:
      // Dropped only when it comes from the toolbar; the same number from another source is still
      // dispatched.
      if (event.code == kToolbarControlId && event.source == platform::CommandSource::Toolbar)
        break;
      DispatchCommand(event.code);
      break;
    case EventKind::Timer:
      if (event.code == kClockTimerId) DrawClock();
      break;
    case EventKind::RightButton:
      if (IsMainWindow(event)) QuitProgram(QuitQuestion::OnlyWhenModified);
      break;
    default:
      break;
  }
}

void EventLoop() {
  for (;;) {
    RefreshClientArea();
    platform::Event event = platform::WaitEvent();
    // If QuitProgram returns, the event goes on to HandleEvent, where Close falls to the default
    // case, and the loop waits again.
    if (event.kind == platform::EventKind::Close && IsMainWindow(event))
      QuitProgram(QuitQuestion::Ask);
    HandleEvent(event);
  }
}

}  // namespace

void RunFolioset() {
  SetUpProgramIcon();
  platform::SetCursor(platform::Cursor::Arrow);
  CheckMouse();
  SetUpState();
  ShowAbout();
  bool read = LoadDefaultIndex();
  CreateMainWindow();
  CreateMainToolbar();
  RepaintMainWindow();
  // Reading offers back what an earlier run left unsaved; without an
  // index the offer waits for the main window.
  if (!read) RememberRestoredBase(g_store.CurrentPath, OfferRecoveredItems(g_store.CurrentPath));
  EventLoop();
}
