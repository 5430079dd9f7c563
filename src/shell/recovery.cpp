// The recovery copy: when it is taken, its careful write on the worker's
// thread, and its removal.
#include "shell/recovery.h"

#include <cassert>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "platform/diskops.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/hooks.h"
#include "platform/replace.h"
#include "platform/system.h"
#include "platform/worker.h"
#include "shell/state.h"
#include "shell/textrules.h"
#include "store/format.h"
#include "store/recoveryfile.h"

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
  std::string aside;     // where an earlier run's copy at copy.path goes first; empty: none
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
  std::string failure;        // why the last copy could not be written
};
Recovery g_recovery;

// The folder and those above it that are missing; the folioset folder
// itself is the user's alone, as the items in it are.
void MakeRecoveryFolder(const std::string& folder) {
  if (platform::FolderExists(folder)) return;
  for (std::size_t at = folder.find('/', 1); at != std::string::npos;
       at = folder.find('/', at + 1)) {
    std::string above = folder.substr(0, at);
    if (platform::FolderExists(above)) continue;
    bool last = at + 1 == folder.size();
    platform::MakeFolder(
        above, last ? platform::FolderAccess::OwnerOnly : platform::FolderAccess::AsMaskLeaves);
  }
}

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
  try {
    MakeRecoveryFolder(std::string(FolderOfPath(job.copy.path)));
    if (!job.aside.empty() && platform::FileExists(job.copy.path)) {
      platform::RenameEntry(job.copy.path, job.aside, platform::Overwrite::Refuse);
    }
    platform::ReplaceFile(job.copy.path, job.copy.bytes);
  } catch (const platform::FileError& error) {
    return error.text;
  } catch (const std::bad_alloc&) {
    return "Out of memory";
  }
  if (!job.previous.empty()) RemoveQuietly(job.previous);
  return "";
}

// The items as they stand, taken now: the bytes are copied, so that the
// worker never reads what the program changes.
TakenCopy TakeCopy() {
  std::string indexPath = RecoveryIndexPath();
  std::string header = RecoveryHeader(indexPath, RecoveryNow());
  TakenCopy copy{RecoveryCopyPath(indexPath), std::move(g_recovery.spare)};
  copy.bytes.clear();
  copy.bytes.reserve(header.size() + static_cast<std::size_t>(g_store.ItemCount()) * kLineLength);
  copy.bytes += header;
  AppendMemoryImage(&copy.bytes);
  g_recovery.due = false;
  return copy;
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
    job.aside = std::string(FolderOfPath(job.copy.path)) +
                KeptCopyName(NameOfPath(job.copy.path), RecoveryNow());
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
  TakenCopy copy = TakeCopy();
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
  HandOver(TakeCopy());
  WaitForRecoveryCopies();
}

void WaitForRecoveryCopies() { platform::WaitForWorker(); }

void NoteRecoveryCopyFailed(const std::string& why) { g_recovery.failure = why; }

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

std::string RecoveryCopyPath(const std::string& indexPath) {
  if (g_recovery.folder.empty()) return "";
  return g_recovery.folder + RecoveryFileName(indexPath);
}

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
  try {
    platform::DeleteFile(path);
  } catch (const platform::FileError&) {
  }
}
