// Reading an index file into the empty store.
#pragma once

#include "index/format.h"

// The Read command: refused while the store holds items; otherwise the
// user chooses a file and it is read.
void ReadCommand();

// Reads the file at CurrentPath into the store, which holds no items. The
// outcome is reported in the status line (statusLine true) or, at start-up
// before the main window exists, in a message box.
void ReadIndexFile(bool statusLine);

// The reading without its report: the file's items go into the store under
// the meter. A failure of the file layer is thrown to the caller.
ReadOutcome LoadIndexFile();
