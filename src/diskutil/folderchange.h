// Directory [Change]: a new CurrentFolder from the utility library's
// folder dialog, shown in the status line.
#pragma once

void ChangeFolderCommand();
