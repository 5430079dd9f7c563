// The recovery copy: its folder, its careful write, and its removal.
#include "shell/recovery.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "core/recoveryfile.h"
#include "core/statefolder.h"
#include "platform/diskops.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/hooks.h"
#include "platform/ownfolder.h"
#include "platform/system.h"
#include "shell/recoverycopies.h"
#include "shell/state.h"
#include "shell/textrules.h"
#include "store/format.h"

namespace {

constexpr int kRecoveryCallId = 1;

struct Recovery {
  std::string folder;    // ending in "/"; empty: no copies are kept
  bool due = false;      // the items changed since the last copy
  std::string copyPath;  // the copy this session wrote or restored from
};
Recovery g_recovery;

std::string MemoryImage() {
  std::string_view inPlace = FileImageInPlace(g_store);
  return inPlace.empty() ? FormatIndexFile(g_store) : std::string(inPlace);
}

// A copy under this run's name that this run did not write holds an earlier
// run's items the user kept at the offer (or the program could not offer):
// it moves aside, never under the new copy.
void KeepEarlierCopyAside(const std::string& path) {
  const std::string name(NameOfPath(path));
  if (path == g_recovery.copyPath || !platform::OwnFileExists(g_recovery.folder, name)) return;
  platform::RenameOwnFile(g_recovery.folder, name, KeptCopyName(name, RecoveryNow()));
}

// The path of this run's copy of the index, its instance claimed; empty,
// with why, when no copy can be kept.
std::string ClaimedCopyPath(const std::string& indexPath, std::string* why) {
  const std::string path = RecoveryCopyPath(indexPath, why);
  if (path.empty()) return {};
  try {
    KeepEarlierCopyAside(path);
  } catch (const platform::FileError& error) {
    *why = error.text;
    return {};
  }
  return path;
}

// A copy that fails stays due: it is tried again at the next change and
// at the end, and the status line says so once.
void WriteCopy() {
  std::string indexPath = RecoveryIndexPath();
  std::string why;
  std::string path = ClaimedCopyPath(indexPath, &why);
  if (path.empty()) {
    NoteRecoveryCopyFailed(why);
    return;
  }
  CopyWriteResult result;
  try {
    std::string data = RecoveryHeader(indexPath, RecoveryNow());
    data += MemoryImage();
    result = WriteRecoveryCopyFile(path, data);
  } catch (const std::bad_alloc&) {
    result.why = std::strerror(ENOMEM);
  }
  if (!result.written) {
    NoteRecoveryCopyFailed(result.why);
    return;
  }
  // A copy restored from another instance's name goes once this run's own
  // holds its items.
  if (!g_recovery.copyPath.empty() && g_recovery.copyPath != path) {
    RemoveQuietly(g_recovery.copyPath);
  }
  g_recovery.copyPath = path;
  g_recovery.due = false;
}

}  // namespace

void StartRecovery() {
  platform::StopDelayedCall(kRecoveryCallId);
  ResetRecoveryInstance();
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

std::string RecoveryCopyPath(const std::string& indexPath, std::string* why) {
  if (g_recovery.folder.empty()) return "";
  const int instance = ClaimRecoveryInstance(g_recovery.folder, why);
  if (instance == 0) return "";
  return g_recovery.folder + RecoveryFileName(indexPath, instance);
}

std::string RecoveryCopyFolder() { return g_recovery.folder; }

void AdoptRecoveryCopy(const std::string& copyPath) {
  g_recovery.copyPath = copyPath;
  g_recovery.due = false;
}

RecoveryTime RecoveryNow() {
  platform::LocalTime now = platform::Now();
  return RecoveryTime{now.year, now.month, now.day, now.hour, now.minute, now.second};
}

void RemoveQuietly(const std::string& path) {
  const std::string folder(FolderOfPath(path)), name(NameOfPath(path));
  // A copy restored from another instance's name may have become the copy
  // of a program started since under that instance.
  if (CopyOfARunningProgram(folder, name)) return;
  try {
    platform::RemoveOwnFile(folder, name);
  } catch (const platform::FileError&) {
  }
}
