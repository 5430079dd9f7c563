// Reading and writing through the file layer, its failures made refusals.
#include "cli/indexfiles.h"

#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

#include "cli/refusal.h"
#include "platform/files.h"
#include "platform/replace.h"
#include "store/backuppath.h"
#include "store/format.h"
#include "store/loading.h"

namespace {

constexpr char kChangedSinceRead[] = "changed since it was read (--force writes over it)";

// Where the pair of pieces that would make item number index + 1 begins;
// the end of the bytes when there is no such piece.
std::size_t PairOffset(std::string_view bytes, int index) {
  std::size_t first = 2 * static_cast<std::size_t>(index);
  IndexPieces split = SplitPieces(bytes, first + 1);
  if (split.pieces.size() <= first) return bytes.size();
  return static_cast<std::size_t>(split.pieces[first].data() - bytes.data());
}

void RefuseOutcome(const std::string& path, ReadOutcome outcome, const IndexStore& store,
                   std::string_view bytes) {
  if (outcome == ReadOutcome::Items) return;
  const int taken = store.ItemCount();
  const std::string where = Where(path, TextPlaces(bytes, false).At(PairOffset(bytes, taken)));
  switch (outcome) {
    case ReadOutcome::Items:
      return;
    case ReadOutcome::Empty:
      throw Refusal(path, "empty: there is no item in it");
    case ReadOutcome::Corrupt:
      throw Refusal(where, "item " + std::to_string(taken + 1) +
                               " is not one whole 512-character line: the file is corrupt or "
                               "no index (the items before it are whole)");
    case ReadOutcome::TooMany:
      throw Refusal(where, "more than " + std::to_string(taken) +
                               " items, the most an index holds at capacity " +
                               std::to_string(store.Capacity()));
  }
}

// The reads of an ordinary file, straight into the store's lines when it
// fits there; each sets the stamp of the file it opened.
FileReads ReadsOfFile(const std::string& path, platform::FileStamp* stamp) {
  return {
      [&path, stamp](std::span<char> buffer, std::size_t* size) {
        return platform::ReadFileInto(path, buffer, size, stamp);
      },
      [&path, stamp](std::size_t limit) { return platform::ReadFileStart(path, limit, stamp); }};
}

// The reads of bytes already taken from a pipe, as far as the reading of
// a file would go.
FileReads ReadsOfBytes(const std::string& bytes) {
  return {[&bytes](std::span<char> buffer, std::size_t* size) {
            if (bytes.size() > buffer.size()) return false;
            *size = bytes.copy(buffer.data(), buffer.size());
            return true;
          },
          [&bytes](std::size_t limit) { return bytes.substr(0, limit); }};
}

}  // namespace

bool IsStandardStream(const std::string& path) { return path == platform::kStandardStream; }

std::string Shown(const std::string& path) {
  return IsStandardStream(path) ? "standard input" : path;
}

void ReadIndex(const std::string& path, IndexStore& store, platform::FileIdentity* identity) {
  const std::string shown = Shown(path);
  platform::FileStamp stamp;
  IndexBytes read = OnFile(shown, [&] {
    if (!IsStandardStream(path) && platform::FileExists(path)) {
      return ReadIndexBytes(store, ReadsOfFile(path, &stamp));
    }
    // A pipe gives its bytes once, and no more of them than a file of the
    // most items the store holds would be read.
    const std::string piped = platform::ReadStreamStart(path, ReadLimit(store.Capacity()));
    return ReadIndexBytes(store, ReadsOfBytes(piped));
  });
  ReadOutcome outcome = LoadIndexBytes(store, read, [](int) {});
  RefuseOutcome(shown, outcome, store, read.bytes);
  for (const LineBreakInItem& blank : read.blanked) NoteBlanked(shown, blank);
  if (identity != nullptr) {
    identity->stamp = stamp;
    identity->hash = platform::HashBytes(BytesAsRead(store, read));
  }
}

void NoteBlanked(const std::string& shown, const LineBreakInItem& blank) {
  std::fprintf(stderr,
               "folioset-cli: %s: item %zu, column %d: %s inside the item, read as a blank\n",
               shown.c_str(), blank.item, blank.column,
               blank.byte == '\r' ? "a carriage return" : "a line feed");
}

void RefuseChangedSinceRead(const std::string& path, const platform::FileIdentity& read,
                            bool force) {
  // A pipe is read once: there is nothing to look at again.
  if (force || IsStandardStream(path)) return;
  if (OnFile(path, [&] { return platform::CompareWithDisk(path, read); }) ==
      platform::FileChange::Changed) {
    throw Refusal(path, kChangedSinceRead);
  }
}

void RefuseExisting(const std::string& path, bool force) {
  if (!force && !IsStandardStream(path) && platform::FileExists(path)) {
    throw Refusal(path, "exists already (--force replaces it)");
  }
}

void RefuseNoItems(const std::string& path, std::size_t count) {
  if (count > 0) return;
  throw Refusal(path,
                "not written: no item is left to write, and the program refuses an "
                "empty index");
}

IndexBackup BackupOfIndex(const std::string& path, bool backup) {
  // As Write does: a file that exists is backed up at its link's target,
  // and without a backup the older one is still named, so that a backup
  // that shares the file's data after an interrupted write is kept.
  IndexBackup made{{}, backup ? platform::BackupChoice::Make : platform::BackupChoice::KeepOlder};
  if (platform::FileExists(path)) made.path = BackupPath(platform::LinkTarget(path));
  return made;
}

namespace {

void WriteImage(const std::string& path, std::string_view image, bool backup,
                const platform::FileIdentity* unchanged) {
  if (IsStandardStream(path)) {
    WriteOutput({}, image);
    return;
  }
  OnFile(path, [&] {
    const IndexBackup made = BackupOfIndex(path, backup);
    if (unchanged == nullptr) {
      platform::ReplaceFile(path, image, made.path, made.choice);
      return;
    }
    const std::uint64_t hash = unchanged->hash;
    if (!platform::ReplaceFileIfUnchanged(
            path, image, made.path, made.choice,
            platform::ExpectedFile{unchanged->stamp, [hash] { return hash; }})) {
      throw Refusal(path, kChangedSinceRead);
    }
  });
}

}  // namespace

void WriteIndex(const std::string& path, IndexStore& store, bool backup,
                const platform::FileIdentity* unchanged) {
  RefuseNoItems(path, static_cast<std::size_t>(store.ItemCount()));
  // Items read or imported in order are written from the store's own
  // memory; sorted ones are gathered first.
  std::string gathered;
  std::string_view image = FileImageInPlace(store);
  if (image.empty()) {
    gathered = FormatIndexFile(store);
    image = gathered;
  }
  WriteImage(path, image, backup, unchanged);
}

void WriteIndexImage(const std::string& path, std::string_view image, bool backup) {
  assert(image.size() % kLineLength == 0);
  RefuseNoItems(path, image.size() / kLineLength);
  WriteImage(path, image, backup, nullptr);
}

void WriteOutput(const std::string& path, std::string_view text) {
  if (IsStandardOutput(path)) {
    WriteStandardOutput(text);
    return;
  }
  OnFile(path, [&] { platform::ReplaceFile(path, text); });
}

bool IsStandardOutput(const std::string& path) { return path.empty() || IsStandardStream(path); }

void WriteStandardOutput(std::string_view text) {
  // The reason is the failed write's own ("No space left on device",
  // "Broken pipe" where SIGPIPE is ignored), as other tools give it.
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    const int error = errno;
    throw Refusal("standard output", error != 0 ? std::strerror(error) : "could not be written");
  }
}

std::string ReadText(const std::string& path, std::size_t limit) {
  std::string text =
      OnFile(Shown(path), [&] { return platform::ReadStreamStart(path, limit + 1); });
  if (text.size() > limit) {
    throw Refusal(Shown(path), "longer than " + std::to_string(limit) +
                                   " bytes, more than the index it would make can hold");
  }
  return text;
}
