// The disk jobs that work on files and folders in the utility library's
// dialogs: copy or move, delete, rename, make a folder. Each names itself
// in the status line while its dialog is open; CurrentFolder stays.
#pragma once

void CopyFilesCommand();
void KillFilesCommand();
void RenameFileCommand();
void MakeFolderCommand();
