// What the program knows of the index file on disk: the identity of the
// file as Read or Write left it, kept in the program-wide state.
#include "files/ondisk.h"

#include "platform/fileidentity.h"
#include "shell/state.h"
#include "store/format.h"

void RememberIndexFile(const std::string& path, const platform::FileIdentity& identity) {
  g_shell.knownFilePath = path;
  g_shell.knownFile = identity;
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
  g_shell.knownFilePath.clear();
  g_shell.knownFile = platform::FileIdentity{};
}

bool ChangedByAnotherProgram(const std::string& path) {
  if (path.empty() || path != g_shell.knownFilePath) return false;
  return platform::CompareWithDisk(path, g_shell.knownFile) == platform::FileChange::Changed;
}
