// What the program knows of the index file on disk, and the check that
// Write makes before and while it replaces the file: has another program
// changed it since it was read or written here? This knowledge is the file
// layer's alone; everything else asks it through these procedures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fileidentity.h"

// After path was written: its stamp (taken after the writing) and the hash
// of the bytes written.
void RememberIndexFile(const std::string& path, const platform::FileIdentity& identity);

// After path was read into the store and its items taken: its stamp (taken
// before the reading) and the bytes as read. When those are the store's own
// lines, as for every file the program writes, their hash is made only
// when it is first needed: by KnownIndexHash, or just before the lines
// change. Other bytes are hashed at once.
enum class BytesRead { InStoreLines, Elsewhere };
void RememberIndexFileRead(const std::string& path, const platform::FileStamp& stamp,
                           std::string_view bytes, BytesRead where);

// After a write to path failed part-way: the file as the failure left it,
// which is the program's own doing. Nothing is known when it is gone.
void RememberIndexFileAsItIs(const std::string& path);

void ForgetIndexFile();

// The hash of the bytes last read or written here, made first when it is
// still owed. The one way to it: the check asks for it only when it must
// compare the bytes.
std::uint64_t KnownIndexHash();

// What a Write may replace without a question: the file at path as the
// program last left it, its hash asked for (KnownIndexHash) only when the
// bytes must be compared; nothing when nothing is known of path.
std::optional<platform::ExpectedFile> KnownIndexFile(const std::string& path);

// The file at path as it is now, for a Write that the user chose to make
// over another program's version: its bytes hashed now, or only its stamp
// where it cannot be read whole; nothing when it is gone.
std::optional<platform::ExpectedFile> IndexFileAsItIs(const std::string& path);

// True when path is the file last read or written here and it now holds
// other bytes. A file of which nothing is known, or one that is gone, is
// no change. Costs one stat unless the file's stamp has moved, or the file
// system keeps no change time of its own.
bool ChangedByAnotherProgram(const std::string& path);
