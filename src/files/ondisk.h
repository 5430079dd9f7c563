// The index file as this program last left it on disk, and the check that
// Write makes before it replaces the file: has another program changed it
// since it was read or written here?
#pragma once

#include <string>

#include "platform/fileidentity.h"

// After path was read or written: its stamp (taken before the reading, or
// after the writing) and the hash of the bytes read or written.
void RememberIndexFile(const std::string& path, const platform::FileIdentity& identity);

// After a write to path failed part-way: the file as the failure left it,
// which is the program's own doing. Nothing is known when it is gone.
void RememberIndexFileAsItIs(const std::string& path);

void ForgetIndexFile();

// True when path is the file last read or written here and it now holds
// other bytes. A file of which nothing is known, or one that is gone, is
// no change. Costs one stat unless the file's stamp has moved.
bool ChangedByAnotherProgram(const std::string& path);
