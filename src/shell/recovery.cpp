// The recovery copy: its folder, its careful write, and its removal.
#include "shell/recovery.h"

#include <new>
#include <string>

#include "platform/diskops.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/hooks.h"
#include "platform/replace.h"
#include "platform/system.h"
#include "shell/state.h"
#include "shell/textrules.h"
#include "store/format.h"
#include "store/recoveryfile.h"

namespace {

constexpr int kRecoveryCallId = 1;

struct Recovery {
  std::string folder;    // ending in "/"; empty: no copies are kept
  bool due = false;      // the items changed since the last copy
  std::string copyPath;  // the copy this session wrote or restored from
};
Recovery g_recovery;

// The folder and those above it that are missing; the folioset folder
// itself is the user's alone, as the items in it are.
void MakeRecoveryFolder() {
  if (platform::FolderExists(g_recovery.folder)) return;
  for (std::size_t at = g_recovery.folder.find('/', 1); at != std::string::npos;
       at = g_recovery.folder.find('/', at + 1)) {
    std::string folder = g_recovery.folder.substr(0, at);
    if (platform::FolderExists(folder)) continue;
    bool last = at + 1 == g_recovery.folder.size();
    platform::MakeFolder(
        folder, last ? platform::FolderAccess::OwnerOnly : platform::FolderAccess::AsMaskLeaves);
  }
}

std::string MemoryImage() {
  std::string_view inPlace = FileImageInPlace(g_store);
  return inPlace.empty() ? FormatIndexFile(g_store) : std::string(inPlace);
}

// A copy under this run's name that this run did not write holds an earlier
// run's items the user kept at the offer (or the program could not offer):
// it moves aside, never under the new copy.
void KeepEarlierCopyAside(const std::string& path) {
  if (path == g_recovery.copyPath || !platform::FileExists(path)) return;
  std::string aside =
      std::string(FolderOfPath(path)) + KeptCopyName(NameOfPath(path), RecoveryNow());
  platform::RenameEntry(path, aside, platform::Overwrite::Refuse);
}

void WriteCopy() {
  std::string indexPath = RecoveryIndexPath();
  std::string path = RecoveryCopyPath(indexPath);
  try {
    MakeRecoveryFolder();
    KeepEarlierCopyAside(path);
    std::string data = RecoveryHeader(indexPath, RecoveryNow());
    data += MemoryImage();
    platform::ReplaceFile(path, data);
  } catch (const platform::FileError&) {
    return;  // still due
  } catch (const std::bad_alloc&) {
    return;
  }
  if (!g_recovery.copyPath.empty() && g_recovery.copyPath != path) {
    RemoveQuietly(g_recovery.copyPath);
  }
  g_recovery.copyPath = path;
  g_recovery.due = false;
}

}  // namespace

void StartRecovery() {
  platform::StopDelayedCall(kRecoveryCallId);
  g_recovery = Recovery{};
  g_recovery.folder = RecoveryFolder(platform::EnvironmentValue("XDG_STATE_HOME"),
                                     platform::EnvironmentValue("HOME"));
  platform::SetEndingHook(WriteRecoveryCopyIfDue);
}

void NoteItemsChanged() {
  if (g_recovery.folder.empty()) return;
  g_recovery.due = true;
  platform::StartDelayedCall(kRecoveryCallId, kRecoveryDelayMs, WriteRecoveryCopyIfDue);
}

void WriteRecoveryCopyIfDue() {
  if (g_recovery.due) WriteCopy();
}

void DropRecoveryCopy() {
  platform::StopDelayedCall(kRecoveryCallId);
  g_recovery.due = false;
  if (!g_recovery.copyPath.empty()) RemoveQuietly(g_recovery.copyPath);
  g_recovery.copyPath.clear();
}

std::string RecoveryIndexPath() {
  if (!g_store.CurrentPath.empty()) return g_store.CurrentPath;
  return g_shell.startupFolder + kDefaultIndexName;
}

std::string RecoveryCopyPath(const std::string& indexPath) {
  if (g_recovery.folder.empty()) return "";
  return g_recovery.folder + RecoveryFileName(indexPath);
}

void AdoptRecoveryCopy(const std::string& copyPath) {
  g_recovery.copyPath = copyPath;
  g_recovery.due = false;
}

RecoveryTime RecoveryNow() {
  platform::LocalTime now = platform::Now();
  return RecoveryTime{now.year, now.month, now.day, now.hour, now.minute, now.second};
}

void RemoveQuietly(const std::string& path) {
  try {
    platform::DeleteFile(path);
  } catch (const platform::FileError&) {
  }
}
