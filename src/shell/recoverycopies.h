// Where this run's recovery copies are made and how: the instance it
// holds by a lock while it runs (the first to run writes the plain names,
// any other its instance's), the careful write of one copy into the
// user's own folder, and the one word in the status line when a copy
// cannot be kept.
#pragma once

#include <string>
#include <string_view>

// What became of one copy: written, or the reason it was not.
struct CopyWriteResult {
  bool written = false;
  std::string why;  // the system's or the file layer's words
};

// Writes the bytes as the copy at path (in the copies' folder, made for
// the user alone when missing), mode 0600, without following a link; a
// folder that is not the user's alone, or a name taken by anything other
// than the user's ordinary file, is refused. It touches no state of the
// program's and shows nothing, so that a worker thread may run it.
CopyWriteResult WriteRecoveryCopyFile(const std::string& path, std::string_view bytes);

// The instance this run holds in the folder, taken at the first call: the
// lowest whose lock no running program holds. 0 when none can be taken,
// and then why says so.
int ClaimRecoveryInstance(const std::string& folder, std::string* why);

// Lets go of the instance, at a new start of the program (the system lets
// go of it too when the process ends), and forgets whether a failure was
// said.
void ResetRecoveryInstance();

// True when the live copy of that name in the folder is another running
// program's: its instance's lock is held, and not by this run.
bool CopyOfARunningProgram(const std::string& folder, const std::string& name);

// Says in the status line, once a run and in the program's error style,
// that a copy could not be written and why; the program goes on. On the
// program's thread.
void NoteRecoveryCopyFailed(const std::string& why);
