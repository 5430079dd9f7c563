// Replacing a file with new content as careful editors do. The usual way
// keeps the file whole at every moment: the new content is written to a
// temporary beside it and synced, the old file becomes the backup by a
// hard link (a copy where the file system has no links), and the temporary
// is renamed over the name. Where a rename would change what the file system
// says about the file, the file is written in place after a copied backup.
#include "platform/replace.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/posix/file_steps.h"
#include "platform/posix/lastlook.h"
#include "platform/posix/temporary.h"

namespace platform {

namespace {

// As many links as the system itself follows before it answers ELOOP.
constexpr int kMaxLinkHops = 40;

struct OldFile {
  Descriptor file;  // open for writing; closed when there is no old file
  struct stat info {};
  bool Exists() const { return file.fd >= 0; }
};

// Opens the file to be replaced for writing without changing it: that is
// the user's own right to write it, which a rename alone would not ask.
OldFile OpenOld(const std::string& path) {
  OldFile old;
  Step(FileStep::Open, path);
  old.file = Descriptor(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!old.Exists()) {
    if (errno == ENOENT) return old;
    Fail(errno);
  }
  if (::fstat(old.file.fd, &old.info) != 0) Fail(errno);
  if (!S_ISREG(old.info.st_mode)) Fail(EINVAL);
  return old;
}

bool IsSameFile(const std::string& path, const struct stat& file) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && info.st_dev == file.st_dev &&
         info.st_ino == file.st_ino;
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The answers of a folder that takes no new files from this user.
bool RefusesNewFiles(int number) { return number == EACCES || number == EPERM; }

// The answers of link() on a file system without hard links for this
// file; the backup is then copied.
bool LacksHardLinks(int number) {
  return number == EPERM || number == EMLINK || number == EXDEV || number == EOPNOTSUPP;
}

int OpenForCopy(const std::string& path) {
  Step(FileStep::Open, path);
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) Fail(errno);
  return fd;
}

// A folder that takes no new files can only have its backup rewritten in
// place; a kill meanwhile cuts that backup, while the index is still whole.
void CopyOverBackup(int from, const std::string& path, const std::string& backup, mode_t mode) {
  Step(FileStep::Create, backup);
  Descriptor to{::open(backup.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode)};
  if (to.fd < 0) Fail(errno);
  CopyAll(from, to.fd, path, backup);
  SyncFile(to.fd, backup);
}

void CopyBackup(const std::string& path, const std::string& backup, mode_t mode) {
  Descriptor from{OpenForCopy(path)};
  Temporary copy;
  try {
    copy = CreateTemporary(backup);
  } catch (const FileError& error) {
    if (!RefusesNewFiles(error.number)) throw;
    CopyOverBackup(from.fd, path, backup, mode);
    return;
  }
  SetMode(copy, mode);
  CopyAll(from.fd, copy.file.fd, path, backup);
  SyncFile(copy.file.fd, backup);
  PutInPlace(copy, backup);
}

// Links the old file under the backup's leftover name; false where the
// file system has no hard link for it.
bool LinkOld(const std::string& path, const std::string& link) {
  try {
    Step(FileStep::Link, link);
    if (::link(path.c_str(), link.c_str()) != 0) Fail(errno);
    return true;
  } catch (const FileError& error) {
    if (LacksHardLinks(error.number)) return false;
    throw;
  }
}

// The old file becomes the backup under a second name: no copy of the
// data, so a disk with room for the new index alone takes the write.
void BackUp(const std::string& path, const std::string& backup, mode_t mode) {
  std::string link = LeftoverName(backup);
  if (!LinkOld(path, link)) {
    CopyBackup(path, backup, mode);
    return;
  }
  try {
    Step(FileStep::Rename, backup);
    if (::rename(link.c_str(), backup.c_str()) != 0) Fail(errno);
  } catch (...) {
    ::unlink(link.c_str());
    throw;
  }
  SyncFolder(FolderOf(backup));
}

// Rewrites the old file itself, after a copied backup (a hard link would
// share the rewritten data). Taken where a rename would change what the
// file system says about the file: other hard links would keep the old
// content, an owner or group the writer cannot give a new file would be
// lost, and a folder that takes no new files leaves no other way. A kill
// meanwhile may cut the index; the backup (when one is named: empty is
// none) is whole before it starts.
FileStamp WriteInPlace(OldFile& old, const std::string& path, std::string_view data,
                       const std::string& backup, const FileLooks& looks) {
  if (!backup.empty()) CopyBackup(path, backup, old.info.st_mode & 07777);
  looks.Last();
  int fd = old.file.fd;
  // Room first, where the file system can promise it, so that a full disk
  // refuses before the first byte changes.
  Step(FileStep::Write, path);
  if (::fallocate(fd, 0, 0, static_cast<off_t>(data.size())) != 0 && errno != EOPNOTSUPP) {
    Fail(errno);
  }
  WriteAll(fd, data, path);
  if (::ftruncate(fd, static_cast<off_t>(data.size())) != 0) Fail(errno);
  SyncFile(fd, path);
  if (::fstat(fd, &old.info) != 0) Fail(errno);
  return StampOf(old.info);
}

// The new content of a file: bytes in memory, or an unnamed temporary
// beside the file that a draft has filled already, read back only where
// the file is written in place.
struct NewContent {
  std::string_view bytes;  // unless a draft filled a temporary
  Temporary filled;        // open (readable) until it is taken to be put in place
  bool prefilled = false;
  std::uint64_t filledSize = 0;
  std::string readBack;
  // A sync of the filled temporary made ahead that failed: the kernel tells
  // a lost write once, so the file's own sync would not tell it again.
  std::optional<FileError> failedAhead;

  std::string_view Bytes(const std::string& path) {
    if (!prefilled) return bytes;
    assert(filled.IsOpen());
    if (failedAhead) throw *failedAhead;
    if (readBack.size() != filledSize) {
      readBack.resize(filledSize);
      ReadAt(filled.file.fd, 0, readBack, path);
    }
    return readBack;
  }
};

// The usual way: the temporary is complete and synced before the backup
// is made, so a write that fails for room or a disk error leaves the older
// backup too, and before any name changes. An empty backup path makes
// none. A temporary a draft filled is only synced.
FileStamp WriteBeside(Temporary fresh, const std::string& path, NewContent& content,
                      const std::string& backup, mode_t mode, const FileLooks& looks) {
  if (!content.prefilled) WriteAll(fresh.file.fd, content.bytes, path);
  SyncFile(fresh.file.fd, path);
  if (content.failedAhead) throw *content.failedAhead;
  if (!backup.empty()) {
    looks.BeforeBackup();
    BackUp(path, backup, mode);
  }
  looks.Last();
  return PutInPlace(fresh, path);
}

std::string ReadLink(const std::string& path) {
  std::string target(PATH_MAX, '\0');
  ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
  if (length < 0) Fail(errno);
  target.resize(static_cast<std::size_t>(length));
  return target;
}

// The kernel's rule for links in sticky folders that anyone may write to,
// such as the system's temporary folder, applied here because the links
// are followed by hand, and to sticky folders that a group may write to as
// well: a link there is followed only when it belongs to the user or to
// the folder's owner. Another user's link could otherwise make the user
// create or replace any file of theirs.
void RefuseForeignLink(const std::string& path, const struct stat& link) {
  if (link.st_uid == ::geteuid()) return;
  struct stat folder {};
  if (::stat(FolderOf(path).c_str(), &folder) != 0) Fail(errno);
  const bool shared =
      (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & (S_IWOTH | S_IWGRP)) != 0;
  if (shared && link.st_uid != folder.st_uid) Fail(EACCES);
}

}  // namespace

std::string LinkTarget(std::string_view pathView) {
  std::string path(pathView);
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    RefuseForeignLink(path, info);
    std::string target = ReadLink(path);
    path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
  }
  Fail(ELOOP);
}

namespace {

// The replacement of the file at path (its links followed already) by the
// content.
FileStamp Replace(const std::string& path, NewContent& content, const std::string& backup,
                  BackupChoice choice, const ExpectedFile* expected) {
  // First what a killed write left: a stale link to the old file would
  // count as another hard link of it.
  RemoveLeftover(path);
  if (!backup.empty()) RemoveLeftover(backup);

  FileLooks looks(path, expected);
  OldFile old = OpenOld(path);
  // An interrupted replacement may have left the backup sharing the file:
  // that link is the program's own, and the backup is made already.
  bool shared = old.Exists() && !backup.empty() && IsSameFile(backup, old.info);
  bool wanted = old.Exists() && !backup.empty() && choice == BackupChoice::Make;
  nlink_t otherLinks = old.Exists() ? old.info.st_nlink - 1 - (shared ? 1 : 0) : 0;
  // In place the backup is copied, and a shared one must be too, or the
  // rewrite would change it.
  const std::string copied = wanted || shared ? backup : std::string();
  if (otherLinks > 0) return WriteInPlace(old, path, content.Bytes(path), copied, looks);
  Temporary fresh;
  if (content.prefilled) {
    // The draft's temporary stays open while its bytes are read back.
    if (old.Exists() && !TakeOwner(content.filled, old.info)) {
      return WriteInPlace(old, path, content.Bytes(path), copied, looks);
    }
    fresh = std::move(content.filled);
  } else {
    try {
      fresh = CreateTemporary(path);
    } catch (const FileError& error) {
      if (old.Exists() && RefusesNewFiles(error.number)) {
        return WriteInPlace(old, path, content.bytes, copied, looks);
      }
      throw;
    }
    if (old.Exists() && !TakeOwner(fresh, old.info)) {
      fresh.Drop();
      return WriteInPlace(old, path, content.bytes, copied, looks);
    }
  }
  mode_t mode = old.Exists() ? old.info.st_mode & 07777 : NewFileMode();
  SetMode(fresh, mode);
  return WriteBeside(std::move(fresh), path, content, wanted && !shared ? backup : std::string(),
                     mode, looks);
}

}  // namespace

FileStamp ReplaceFile(std::string_view path, std::string_view data, std::string_view backup,
                      BackupChoice choice) {
  NewContent content;
  content.bytes = data;
  return Replace(LinkTarget(path), content, std::string(backup), choice, nullptr);
}

std::optional<FileStamp> ReplaceFileIfUnchanged(std::string_view path, std::string_view data,
                                                std::string_view backup, BackupChoice choice,
                                                const ExpectedFile& expected) {
  NewContent content;
  content.bytes = data;
  try {
    return Replace(LinkTarget(path), content, std::string(backup), choice, &expected);
  } catch (const ChangedMeanwhile&) {
    return std::nullopt;
  }
}

// The draft's unnamed temporary, beside the file that path named when the
// draft began, and the thread that writes the pieces to it a block at a
// time while the next block is made (one block in flight at a time), and
// the thread that syncs what is written so far while more comes: the
// device's cache flush, which takes about as long as the bytes it covers,
// is then mostly done before the careful write's own sync, which is left
// with the last blocks.
struct ReplacementDraft::Beside {
  std::string target;  // that file, its links followed
  Temporary file;
  std::optional<FileError> lost;  // a failure that lost pieces written to it

  std::mutex mutex;
  std::condition_variable changed;
  std::string writing;                   // the block in flight; empty when none
  std::uint64_t written = 0;             // the bytes in the file, before that block
  std::optional<FileError> failed;       // the writing's failure, its block left in writing
  std::uint64_t synced = 0;              // the bytes synced ahead
  std::optional<FileError> failedAhead;  // a sync ahead's failure; none is tried after it
  bool stopping = false;
  std::thread writer;
  std::thread syncer;

  Beside() = default;
  Beside(const Beside&) = delete;
  Beside& operator=(const Beside&) = delete;
  ~Beside() { Stop(); }

  // Hands the block to the writer; false, and nothing handed, when an
  // earlier block failed.
  bool Hand(std::string& block) {
    if (!Settle()) return false;
    {
      std::lock_guard<std::mutex> lock(mutex);
      std::swap(writing, block);  // the empty buffer back, its room kept
    }
    if (!writer.joinable()) writer = std::thread([this] { Write(); });
    if (!syncer.joinable()) syncer = std::thread([this] { SyncAhead(); });
    changed.notify_all();
    return true;
  }

  // Waits until no block is in flight; false when one failed, or a sync
  // ahead did: what was written may be lost.
  bool Settle() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return writing.empty() || failed || failedAhead; });
    return !failed && !failedAhead;
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    changed.notify_all();
    if (writer.joinable()) writer.join();
    if (syncer.joinable()) syncer.join();
  }

 private:
  void Write() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return stopping || (!writing.empty() && !failed); });
      if (stopping) return;
      const std::string_view block = writing;
      const std::uint64_t at = written;
      lock.unlock();
      std::optional<FileError> error;
      try {
        WriteAll(file.file.fd, block, target);
        // The disk starts on the block at once, while the next is made:
        // the sync when the whole is put in place has the less left to
        // wait for. Only a hint: what it fails to start, that sync writes.
        ::sync_file_range(file.file.fd, static_cast<off_t>(at), static_cast<off_t>(block.size()),
                          SYNC_FILE_RANGE_WRITE);
      } catch (const FileError& caught) {
        error = caught;
      }
      lock.lock();
      if (error) {
        failed = error;
      } else {
        written += block.size();
        writing.clear();
      }
      changed.notify_all();
    }
  }

  // Syncs whatever the writer has added since the last sync, until the
  // draft stops. Only a head start: a failure is kept to be told where the
  // careful write syncs the file.
  void SyncAhead() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return stopping || (written > synced && !failedAhead); });
      if (stopping) return;
      const std::uint64_t covered = written;
      lock.unlock();
      std::optional<FileError> error;
      try {
        Step(FileStep::SyncAhead, target);
        if (::fdatasync(file.file.fd) != 0) Fail(errno);
      } catch (const FileError& caught) {
        error = caught;
      }
      lock.lock();
      synced = covered;
      failedAhead = error;
    }
  }
};

namespace {

// Pieces gathered before they are written: few writes, and little memory.
// (An import of a 5 MB index was measured faster with blocks of 512 KB
// than of 256 KB, whose hand-overs to the writer cost more, or of 1 MB,
// which leave the syncs ahead less to do.)
constexpr std::size_t kDraftBlock = 1 << 19;

}  // namespace

ReplacementDraft::ReplacementDraft(std::string_view path) : path_(path) {
  try {
    auto beside = std::make_unique<Beside>();
    beside->target = LinkTarget(path_);
    beside->file = CreateUnnamedTemporary(beside->target);
    if (beside->file.IsOpen()) beside_ = std::move(beside);
  } catch (const FileError&) {
    // Kept in memory; Replace meets the failure again and reports it.
  }
  if (beside_ != nullptr) {
    // The two blocks, the one in the making and the one in flight, each
    // with its room from the start.
    pending_.reserve(kDraftBlock);
    MapRoomAtOnce(pending_);
    beside_->writing.reserve(kDraftBlock);
    MapRoomAtOnce(beside_->writing);
  }
}

ReplacementDraft::~ReplacementDraft() = default;

void ReplacementDraft::Append(std::string_view data) {
  // A block goes before it outgrows its room.
  if (beside_ != nullptr && !pending_.empty() && pending_.size() + data.size() > kDraftBlock) {
    Flush();
  }
  pending_.append(data);
  size_ += data.size();
}

// Hands the pending pieces to the writer; where an earlier block failed,
// every piece is kept in memory from then on. Once pieces are lost, the
// rest only waits for Replace to report it.
void ReplacementDraft::Flush() {
  if (beside_->lost) return;
  if (!beside_->Hand(pending_)) KeepInMemory();
}

// Once the writer has stopped: the bytes in the file, the block it could
// not write and the pending pieces, in that order, all in memory.
void ReplacementDraft::KeepInMemory() {
  beside_->Settle();
  beside_->Stop();
  if (beside_->failedAhead) {
    beside_->lost = beside_->failedAhead;
    return;
  }
  std::string all(static_cast<std::size_t>(beside_->written), '\0');
  try {
    ReadAt(beside_->file.file.fd, 0, all, beside_->target);
  } catch (const FileError& error) {
    beside_->lost = error;
    return;
  }
  all += beside_->writing;
  all += pending_;
  pending_ = std::move(all);
  beside_.reset();
}

void ReplacementDraft::ReadBack(std::uint64_t offset, std::span<char> out) {
  assert(offset + out.size() <= size_);
  if (beside_ != nullptr && !beside_->lost && !beside_->Settle()) KeepInMemory();
  if (beside_ != nullptr && beside_->lost) throw *beside_->lost;
  const std::uint64_t inFile = size_ - pending_.size();
  if (offset < inFile) {
    const std::size_t fromFile =
        static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), inFile - offset));
    ReadAt(beside_->file.file.fd, offset, out.first(fromFile), beside_->target);
    out = out.subspan(fromFile);
    offset += fromFile;
  }
  if (out.empty()) return;
  pending_.copy(out.data(), out.size(), static_cast<std::size_t>(offset - inFile));
}

FileStamp ReplacementDraft::Replace(std::string_view backupPath, BackupChoice choice) {
  if (beside_ != nullptr && beside_->lost) throw *beside_->lost;
  const std::string target = LinkTarget(path_);
  // A link changed meanwhile: the temporary is beside another file.
  if (beside_ != nullptr && (beside_->target != target || !beside_->Settle())) KeepInMemory();
  if (beside_ != nullptr) {
    // The last pieces, written here.
    beside_->Stop();
    try {
      WriteAll(beside_->file.file.fd, pending_, beside_->target);
      beside_->written += pending_.size();
      pending_.clear();
    } catch (const FileError&) {
      KeepInMemory();
    }
  }
  if (beside_ != nullptr && beside_->lost) throw *beside_->lost;
  NewContent content;
  if (beside_ != nullptr) {
    content.prefilled = true;
    content.filled = std::move(beside_->file);
    content.filledSize = size_;
    content.failedAhead = beside_->failedAhead;
  } else {
    content.bytes = pending_;
  }
  return platform::Replace(target, content, std::string(backupPath), choice, nullptr);
}

}  // namespace platform
