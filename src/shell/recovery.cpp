// The recovery copy: when it is taken, its careful write on the worker's
// thread, and its removal.
#include "shell/recovery.h"

#include <cassert>
#include <memory>
#include <string>
#include <utility>

#include "core/recoveryfile.h"
#include "core/statefolder.h"
#include "platform/environment.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/hooks.h"
#include "platform/ownfolder.h"
#include "platform/system.h"
#include "platform/worker.h"
#include "shell/recoverycopies.h"
#include "shell/state.h"
#include "shell/textrules.h"
#include "store/format.h"

namespace {

constexpr int kRecoveryCallId = 1;

// A copy taken: the items' bytes as they stood, behind the header.
struct TakenCopy {
  std::string path;
  std::string bytes;
};

// What the worker is handed: a copy taken, and what its write must do
// besides, decided on the program's thread when it is handed over.
struct CopyJob {
  TakenCopy copy;
  std::string aside;     // the name an earlier run's copy at copy.path goes to first; empty: none
  std::string previous;  // this run's copy under another name, removed once this one is in place
};

// Everything here lives on the program's thread; the worker has only its
// CopyJob and its result.
struct Recovery {
  std::string folder;    // ending in "/"; empty: no copies are kept
  bool due = false;      // the items changed since the last copy was taken
  bool timed = false;    // the delayed call that takes it is started
  bool writing = false;  // a copy is with the worker
  bool waiting = false;  // next holds a copy taken while one was being written
  TakenCopy next;
  std::string spare;          // a buffer for the next copy, its pages in memory
  bool bufferComing = false;  // the worker makes one ready
  std::string copyPath;       // the copy this session wrote or restored from
};
Recovery g_recovery;

// The largest copy the store's items can make.
std::size_t LargestCopy() {
  return kRecoveryHeaderLimit + static_cast<std::size_t>(g_store.Capacity() + 1) * kLineLength;
}

// A copy's bytes go into a buffer that the last copy's write gave back, or
// that the worker made ready before the first (every page of it touched):
// taking a copy then only copies the items, and never waits on the
// program's thread for fresh memory to come in page by page.
void MakeBufferReady() {
  if (g_recovery.spare.capacity() >= LargestCopy() || g_recovery.bufferComing) return;
  g_recovery.bufferComing = true;
  auto buffer = std::make_shared<std::string>();
  const std::size_t size = LargestCopy();
  platform::HandToWorker(
      [buffer, size] {
        buffer->resize(size);
        buffer->clear();
      },
      [buffer] {
        g_recovery.bufferComing = false;
        if (buffer->capacity() > g_recovery.spare.capacity()) g_recovery.spare = std::move(*buffer);
      });
}

void AppendMemoryImage(std::string* bytes) {
  std::string_view inPlace = FileImageInPlace(g_store);
  if (!inPlace.empty()) {
    bytes->append(inPlace);
    return;
  }
  for (int slot = 0; slot < g_store.ItemCount(); ++slot) bytes->append(g_store.LineAt(slot));
}

// Writes one copy, on the worker's thread: the one call the worker makes,
// with nothing but the job. A copy under this run's name that this run did
// not write holds an earlier run's items the user kept at the offer (or
// the program could not offer): it moves aside, never under the new copy.
// Returns why the copy could not be written; empty when it was.
std::string WriteCopyFile(const CopyJob& job) {
  const std::string folder(FolderOfPath(job.copy.path)), name(NameOfPath(job.copy.path));
  try {
    if (!job.aside.empty() && platform::OwnFileExists(folder, name)) {
      platform::RenameOwnFile(folder, name, job.aside);
    }
  } catch (const platform::FileError& error) {
    return error.text;
  }
  CopyWriteResult result = WriteRecoveryCopyFile(job.copy.path, job.copy.bytes);
  if (!result.written) return result.why;
  if (!job.previous.empty()) RemoveQuietly(job.previous);
  return "";
}

// The items as they stand, taken now: the bytes are copied, so that the
// worker never reads what the program changes. False, the failure said and
// the copy still due, when no copy can be kept.
bool TakeCopy(TakenCopy* copy) {
  std::string indexPath = RecoveryIndexPath();
  std::string why;
  copy->path = RecoveryCopyPath(indexPath, &why);
  if (copy->path.empty()) {
    if (!why.empty()) NoteRecoveryCopyFailed(why);
    return false;
  }
  std::string header = RecoveryHeader(indexPath, RecoveryNow());
  copy->bytes = std::move(g_recovery.spare);
  copy->bytes.clear();
  copy->bytes.reserve(header.size() + static_cast<std::size_t>(g_store.ItemCount()) * kLineLength);
  copy->bytes += header;
  AppendMemoryImage(&copy->bytes);
  g_recovery.due = false;
  return true;
}

// What the worker found: why the copy could not be written (empty when it
// was), and the buffer of its bytes, given back for the next copy.
struct WriteResult {
  std::string failure;
  std::string bytes;
};

void CopyWritten(const std::string& path, WriteResult* result);

void HandOver(TakenCopy copy) {
  assert(!g_recovery.writing);
  CopyJob job{std::move(copy)};
  if (job.copy.path != g_recovery.copyPath) {
    job.aside = KeptCopyName(NameOfPath(job.copy.path), RecoveryNow());
    job.previous = g_recovery.copyPath;
  }
  g_recovery.writing = true;
  auto result = std::make_shared<WriteResult>();
  std::string path = job.copy.path;
  platform::HandToWorker(
      [job = std::move(job), result]() mutable {
        result->failure = WriteCopyFile(job);
        result->bytes = std::move(job.copy.bytes);
      },
      [path, result] { CopyWritten(path, result.get()); });
}

// Back on the program's thread: the copy is in place, or it is due again;
// a copy taken meanwhile goes next.
void CopyWritten(const std::string& path, WriteResult* result) {
  g_recovery.writing = false;
  if (result->bytes.capacity() > g_recovery.spare.capacity()) {
    g_recovery.spare = std::move(result->bytes);
  }
  const std::string& failure = result->failure;
  if (failure.empty()) {
    g_recovery.copyPath = path;
  } else {
    if (!g_recovery.waiting) g_recovery.due = true;  // else the copy waiting is newer
    NoteRecoveryCopyFailed(failure);
  }
  if (g_recovery.waiting) {
    g_recovery.waiting = false;
    HandOver(std::move(g_recovery.next));
  }
}

// The delayed call: the copy is taken now, and written at once, or once
// the copy being written is in place (a copy waiting then holds less than
// this one, and gives way to it).
void TakeCopyWhenDue() {
  g_recovery.timed = false;
  if (!g_recovery.due) return;
  TakenCopy copy;
  if (!TakeCopy(&copy)) return;
  if (g_recovery.writing) {
    g_recovery.next = std::move(copy);
    g_recovery.waiting = true;
  } else {
    HandOver(std::move(copy));
  }
}

void StopTheCall() {
  platform::StopDelayedCall(kRecoveryCallId);
  g_recovery.timed = false;
}

}  // namespace

void StartRecovery() {
  StopTheCall();
  platform::WaitForWorker();
  ResetRecoveryInstance();
  g_recovery = Recovery{};
  g_recovery.folder = RecoveryFolder(platform::EnvironmentValue("XDG_STATE_HOME"),
                                     platform::EnvironmentValue("HOME"));
  platform::SetEndingHook(WriteRecoveryCopyIfDue);
}

void NoteItemsChanged() {
  if (g_recovery.folder.empty()) return;
  g_recovery.due = true;
  if (g_recovery.timed) return;
  g_recovery.timed = true;
  platform::StartDelayedCall(kRecoveryCallId, kRecoveryDelayMs, TakeCopyWhenDue);
  MakeBufferReady();
}

void WriteRecoveryCopyIfDue() {
  WaitForRecoveryCopies();
  if (!g_recovery.due) return;
  StopTheCall();
  TakenCopy copy;
  if (TakeCopy(&copy)) HandOver(std::move(copy));
  WaitForRecoveryCopies();
}

void WaitForRecoveryCopies() { platform::WaitForWorker(); }

void DropRecoveryCopy() {
  StopTheCall();
  g_recovery.waiting = false;
  WaitForRecoveryCopies();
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
  WaitForRecoveryCopies();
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
