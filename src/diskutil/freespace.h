// Free Space: the free bytes of a drive the user chooses, in the status
// line.
#pragma once

void FreeSpaceCommand();
