// Replacing a file whole: the careful write behind every save of an index,
// with its backup, and the following of symbolic links it needs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/fileidentity.h"

namespace platform {

// Replaces the file at path with data, so that whatever fails or is
// killed, the old content is still the file or already the backup, whole.
// A symbolic link at path is followed: its target is written and the link
// stays. The data goes to a temporary file beside the file and is synced;
// only then, with a backup path, does the old file become the backup (a
// hard link, or a copy where the file system has none), replacing an older
// one, so that a write that fails changes nothing; last the temporary is
// renamed over the file and the folder is synced. A file the user may not
// write is refused. A file with other hard links, an owner or group that a
// new file could not keep, or a folder that takes no new files is written
// in place instead, after a copied backup. The file keeps its permissions.
// A failure is thrown and leaves no temporary file; a kill leaves none, or
// ".<name>.folioset-tmp" of the file or of its backup, which the next
// replacement removes.
//
// The stamp returned is the written file's, taken once it is in place: a
// later change by another program moves it.
//
// KeepOlder leaves the backup at backupPath as it is. It is named all the
// same: after an interrupted replacement the backup may still share the
// file's data, and must not be taken for another hard link and rewritten.
enum class BackupChoice { Make, KeepOlder };
FileStamp ReplaceFile(std::string_view path, std::string_view data,
                      std::string_view backupPath = {}, BackupChoice choice = BackupChoice::Make);

// As ReplaceFile, while the file at path is still the expected one. It is
// looked at last once the data is written and synced, immediately before
// the rename (or the rewrite in place), and before a backup by hard link
// is made too. When another program changed it, nothing is renamed, no
// temporary is left, and the answer is empty; a backup made before that
// last look stays. A file gone meanwhile is no change.
std::optional<FileStamp> ReplaceFileIfUnchanged(std::string_view path, std::string_view data,
                                                std::string_view backupPath, BackupChoice choice,
                                                const ExpectedFile& expected);

// A replacement whose data comes piece by piece, so that it need never lie
// in memory whole: the pieces go straight to the unnamed temporary beside
// the file that Replace then puts in place, as ReplaceFile would put the
// same data, with the same backup, refusals and stamp. No name shows the
// data before Replace: a draft dropped without it (a refusal, a failure, a
// kill) leaves nothing behind. Where the file system or the folder gives
// no unnamed temporary, or a piece cannot be written there, the pieces are
// kept in memory instead, and Replace meets and reports the failure as
// ReplaceFile does. Only ReadBack (where the temporary cannot be read) and
// Replace throw a FileError. A thread of the draft's own writes each block
// of pieces, and starts the disk on it, while the next block is made; a
// second syncs what is written while more comes, so that little is left
// for the sync before the file is put in place (a failure of that sync
// fails the replacement).
class ReplacementDraft {
 public:
  explicit ReplacementDraft(std::string_view path);
  ~ReplacementDraft();
  ReplacementDraft(const ReplacementDraft&) = delete;
  ReplacementDraft& operator=(const ReplacementDraft&) = delete;

  void Append(std::string_view data);
  std::uint64_t Size() const { return size_; }
  // Copies out.size() bytes appended before, from offset on.
  void ReadBack(std::uint64_t offset, std::span<char> out);
  // Once, when every piece is in.
  FileStamp Replace(std::string_view backupPath = {}, BackupChoice choice = BackupChoice::Make);

 private:
  struct Beside;
  void Flush();
  void KeepInMemory();

  std::string path_;                // as given
  std::unique_ptr<Beside> beside_;  // null while the pieces are kept in memory
  std::string pending_;             // the pieces not yet in the temporary, or all of them
  std::uint64_t size_ = 0;
};

// The file that path names with its symbolic links followed: path itself
// when it is no link, and the place of a missing target. A link in a
// sticky folder that users other than its owner may write to (every user,
// as in /tmp, or its group) is refused (EACCES) unless it belongs to the
// user or to the folder's owner: the kernel's own rule, which covers only
// folders that every user may write to, made stricter.
std::string LinkTarget(std::string_view path);

}  // namespace platform
