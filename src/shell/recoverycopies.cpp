// This run's instance, the write of one copy, and the word when it fails.
#include "shell/recoverycopies.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "core/recoveryfile.h"
#include "platform/files.h"
#include "platform/ownfolder.h"
#include "shell/colours.h"
#include "shell/painting.h"
#include "shell/state.h"
#include "shell/textrules.h"

namespace {

// "Can't keep a recovery copy: No space left on device!"
constexpr std::string_view kFailedText = "Can't keep a recovery copy: ";
constexpr std::string_view kTooManyText = "Every instance is taken by a running program";

struct Instance {
  platform::NameLock lock;
  int number = 0;  // 0 while none is held
  bool failureSaid = false;
};
Instance g_instance;

}  // namespace

CopyWriteResult WriteRecoveryCopyFile(const std::string& path, std::string_view bytes) {
  const std::string folder(FolderOfPath(path));
  try {
    platform::MakeOwnFolder(folder);
    platform::WriteOwnFile(folder, NameOfPath(path), bytes);
  } catch (const platform::FileError& error) {
    return {false, error.text};
  } catch (const std::bad_alloc&) {
    return {false, std::strerror(ENOMEM)};
  }
  return {true, {}};
}

int ClaimRecoveryInstance(const std::string& folder, std::string* why) {
  if (g_instance.number != 0) return g_instance.number;
  try {
    platform::MakeOwnFolder(folder);
    for (int instance = kFirstInstance; instance <= kLastInstance; ++instance) {
      if (g_instance.lock.Take(folder, InstanceLockName(instance))) {
        g_instance.number = instance;
        return instance;
      }
    }
    *why = kTooManyText;
  } catch (const platform::FileError& error) {
    *why = error.text;
  }
  return 0;
}

void ResetRecoveryInstance() {
  g_instance.lock.Release();
  g_instance.number = 0;
  g_instance.failureSaid = false;
}

bool CopyOfARunningProgram(const std::string& folder, const std::string& name) {
  const int instance = InstanceOfCopyName(name);
  return instance != 0 && instance != g_instance.number &&
         platform::NameLocked(folder, InstanceLockName(instance));
}

void NoteRecoveryCopyFailed(const std::string& why) {
  // Before the main window is up there is no status line to say it in:
  // it is said at the next failure.
  if (g_instance.failureSaid || g_shell.mainWindow == platform::kNoWindow) return;
  g_instance.failureSaid = true;
  ShowStatus(std::string(kFailedText) + why + "!", colour::DarkRed);
}
