// Writing the index: the Write and Write As commands and the procedure
// both end in.
#pragma once

#include <string>

#include "platform/replace.h"

// Replaces the current file, offering to keep the old one as a backup;
// without a current file it is Write As.
void WriteCommand();

// Asks for a file name and writes the index there.
void WriteAsCommand();

// Writes items 0 to n-1 to CurrentPath over whatever is there (as Write As
// does, after its question), then checks every item's length under the
// meter; the backup at backupPath is made or kept as chosen. A failure of
// the file layer is thrown to the command.
void WriteIndexFile(const std::string& backupPath = {},
                    platform::BackupChoice choice = platform::BackupChoice::Make);
