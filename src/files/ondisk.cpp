// What the program knows of the index file on disk: the identity of the
// file as Read or Write left it, kept in the program-wide state.
#include "files/ondisk.h"

#include "platform/fileidentity.h"
#include "shell/state.h"
#include "store/format.h"

void RememberIndexFile(const std::string& path, const platform::FileIdentity& identity) {
  // A hash still to be made of an earlier reading is no longer wanted.
  g_store.UnwatchLines();
  g_shell.knownFilePath = path;
  g_shell.knownFile = identity;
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
    g_store.WatchLines([bytes] { g_shell.knownFile.hash = platform::HashBytes(bytes); });
  } else {
    g_shell.knownFile.hash = platform::HashBytes(bytes);
  }
}

const platform::FileIdentity& KnownIndexFile() {
  // The lines' watcher, when there is one, makes the hash now.
  g_store.TellLinesWatcher();
  return g_shell.knownFile;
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
  g_shell.knownFilePath.clear();
  g_shell.knownFile = platform::FileIdentity{};
}

bool ChangedByAnotherProgram(const std::string& path) {
  if (path.empty() || path != g_shell.knownFilePath) return false;
  return platform::CompareWithDisk(path, KnownIndexFile()) == platform::FileChange::Changed;
}
