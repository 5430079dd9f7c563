// What the program knows of the index file on disk: the identity of the
// file as Read or Write left it, kept here and nowhere else.
#include "files/ondisk.h"

#include <memory>
#include <utility>

#include "platform/fileidentity.h"
#include "platform/files.h"
#include "shell/state.h"
#include "store/format.h"

namespace {

// The index file as the program last read or wrote it; nothing is known of
// any file while the path is empty.
struct KnownFile {
  std::string path;
  platform::FileIdentity identity;
  // The items' lines, once taken (never changed, so that a recovery copy's
  // write on the worker's thread may share them), and their hash.
  std::shared_ptr<const std::string> base;
  std::uint64_t baseHash = 0;
};

KnownFile g_known;

void TakeBase(std::string lines, std::optional<std::uint64_t> hash = std::nullopt) {
  g_known.baseHash = hash ? *hash : platform::HashBytes(lines);
  g_known.base = std::make_shared<const std::string>(std::move(lines));
}

// True when path names the file known here: its very spelling, or a path
// to the same device and inode (the known path's now, or the file's as it
// was read or written).
bool IsKnownFile(const std::string& path) {
  if (path.empty() || g_known.path.empty()) return false;
  if (path == g_known.path) return true;
  platform::FileStamp there, known;
  if (!platform::StampFile(path, &there)) return false;
  auto same = [&there](const platform::FileStamp& other) {
    return there.device == other.device && there.inode == other.inode;
  };
  return same(g_known.identity.stamp) || (platform::StampFile(g_known.path, &known) && same(known));
}

}  // namespace

void RememberIndexFile(const std::string& path, const platform::FileIdentity& identity,
                       std::string base) {
  // A hash still to be made of an earlier reading is no longer wanted.
  g_store.UnwatchLines();
  g_known = KnownFile{path, identity};
  // The bytes written are the items' lines: their hash is the file's.
  if (!base.empty()) TakeBase(std::move(base), identity.hash);
}

// The hash of a full index costs twice its reading from the page cache,
// and is needed only when Write finds the file's stamp moved, if ever. So
// after a Read it is not made at once: while the store's lines are the
// bytes read, the hash can be made from them at any time, and it is made
// when the check asks for it or the lines are about to change (the first
// item stored, changed or deleted, a Clear), whichever comes first.
void RememberIndexFileRead(const std::string& path, const platform::FileStamp& stamp,
                           std::string_view bytes, BytesRead where) {
  RememberIndexFile(path, platform::FileIdentity{stamp, 0});
  if (where == BytesRead::InStoreLines) {
    // The lines are still the bytes read: the base is taken with the hash.
    g_store.WatchLines([bytes] {
      g_known.identity.hash = platform::HashBytes(bytes);
      TakeBase(std::string(bytes.substr(0, bytes.size() - bytes.size() % kLineLength)));
    });
  } else {
    g_known.identity.hash = platform::HashBytes(bytes);
    TakeBase(FormatIndexFile(g_store));
  }
}

void RememberIndexFileAsItIs(const std::string& path) {
  platform::FileIdentity identity;
  if (!platform::IdentifyFile(path, ReadLimit(g_store.Capacity()), &identity)) {
    ForgetIndexFile();
    return;
  }
  RememberIndexFile(path, identity);
}

void ForgetIndexFile() {
  g_store.UnwatchLines();
  g_known = KnownFile{};
}

std::uint64_t KnownIndexHash() {
  // The lines' watcher, when there is one, makes the hash now.
  g_store.TellLinesWatcher();
  return g_known.identity.hash;
}

std::optional<platform::ExpectedFile> KnownIndexFile(const std::string& path) {
  if (!IsKnownFile(path)) return std::nullopt;
  return platform::ExpectedFile{g_known.identity.stamp, [] { return KnownIndexHash(); }};
}

std::optional<platform::ExpectedFile> IndexFileAsItIs(const std::string& path) {
  platform::FileIdentity identity;
  try {
    if (platform::IdentifyFile(path, ReadLimit(g_store.Capacity()), &identity)) {
      const std::uint64_t hash = identity.hash;
      return platform::ExpectedFile{identity.stamp, [hash] { return hash; }};
    }
  } catch (const platform::FileError&) {
    // Unreadable to this user: its stamp alone tells.
  }
  if (!platform::StampFile(path, &identity.stamp)) return std::nullopt;
  return platform::ExpectedFile{identity.stamp, {}};
}

bool ChangedByAnotherProgram(const std::string& path) {
  const std::optional<platform::ExpectedFile> known = KnownIndexFile(path);
  return known && platform::CompareWithDisk(path, *known) == platform::FileChange::Changed;
}

bool KnownIndexBase(std::string* base) {
  // The lines' watcher, when there is one, takes the base now.
  g_store.TellLinesWatcher();
  if (!g_known.base) return false;
  *base = *g_known.base;
  return true;
}

std::optional<CopyBase> KnownBaseForCopy(const std::string& indexPath) {
  if (g_known.path.empty() || indexPath != g_known.path) return std::nullopt;
  g_store.TellLinesWatcher();
  const platform::FileStamp& stamp = g_known.identity.stamp;
  CopyBase copyBase{RecoveryBase{g_known.identity.hash, g_known.baseHash, stamp.device, stamp.inode,
                                 stamp.size, stamp.modifiedNs, stamp.changedNs},
                    g_known.base};
  // Without its lines the base is still known by its identity.
  if (!g_known.base) copyBase.identity.linesHash = 0;
  return copyBase;
}

void RememberRestoredBase(const std::string& path, const RestoredCopy& restored) {
  if (!restored.restored || !restored.base) return;
  const RecoveryBase& base = *restored.base;
  RememberIndexFile(path,
                    platform::FileIdentity{platform::FileStamp{base.device, base.inode, base.size,
                                                               base.modifiedNs, base.changedNs},
                                           base.fileHash});
  // The lines were checked against the hash the copy names them by, which
  // is not the file's where its bytes were other than the lines read.
  if (!restored.baseLines.empty()) TakeBase(restored.baseLines, base.linesHash);
}
