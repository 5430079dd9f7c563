// The index file as this program last left it on disk, and the check that
// Write makes before it replaces the file: has another program changed it
// since it was read or written here?
#pragma once

#include <string>
#include <string_view>

#include "platform/fileidentity.h"

// After path was written: its stamp (taken after the writing) and the hash
// of the bytes written.
void RememberIndexFile(const std::string& path, const platform::FileIdentity& identity);

// After path was read into the store and its items taken: its stamp (taken
// before the reading) and the bytes as read. When those are the store's own
// lines, as for every file the program writes, their hash is made only
// when it is first needed: by KnownIndexFile, or just before the lines
// change. Other bytes are hashed at once.
enum class BytesRead { InStoreLines, Elsewhere };
void RememberIndexFileRead(const std::string& path, const platform::FileStamp& stamp,
                           std::string_view bytes, BytesRead where);

// What is known of the index file on disk: its stamp and hash, the hash
// made first when it is still to be made. The one way to the hash.
const platform::FileIdentity& KnownIndexFile();

// After a write to path failed part-way: the file as the failure left it,
// which is the program's own doing. Nothing is known when it is gone.
void RememberIndexFileAsItIs(const std::string& path);

void ForgetIndexFile();

// True when path is the file last read or written here and it now holds
// other bytes. A file of which nothing is known, or one that is gone, is
// no change. Costs one stat unless the file's stamp has moved.
bool ChangedByAnotherProgram(const std::string& path);
