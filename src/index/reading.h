// Reading an index file into the empty store.
#pragma once

// The Read command: refused while the store holds items; otherwise the
// user chooses a file and it is read.
void ReadCommand();

// Reads the file at CurrentPath into the store, which holds no items. The
// outcome is reported in the status line (statusLine true) or, at start-up
// before the main window exists, in a message box.
void ReadIndexFile(bool statusLine);
