// What the program knows of the index file on disk: the identity of the
// file as Read or Write left it, kept here and nowhere else.
#include "files/ondisk.h"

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
};

KnownFile g_known;

}  // namespace

void RememberIndexFile(const std::string& path, const platform::FileIdentity& identity) {
  // A hash still to be made of an earlier reading is no longer wanted.
  g_store.UnwatchLines();
  g_known = KnownFile{path, identity};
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
    g_store.WatchLines([bytes] { g_known.identity.hash = platform::HashBytes(bytes); });
  } else {
    g_known.identity.hash = platform::HashBytes(bytes);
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
  if (path.empty() || path != g_known.path) return std::nullopt;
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
