// The Utilities choice list and the jobs of its positions.
#include "diskutil/utilities.h"

#include "diskutil/filejobs.h"
#include "diskutil/folderchange.h"
#include "diskutil/freespace.h"
#include "shell/choicelist.h"
#include "shell/sounds.h"

namespace {

constexpr char kChoices[] =
    "UTILS|-|&Free Space|&Copy File(s)|&Kill File(s)|Re&Name File|"
    "&Make Folder|&Directory [Change]";
constexpr int kFirstJob = 2;

// The jobs by position, from kFirstJob on.
void (*const kJobs[])() = {FreeSpaceCommand,  CopyFilesCommand,  KillFilesCommand,
                           RenameFileCommand, MakeFolderCommand, ChangeFolderCommand};

}  // namespace

void UtilitiesCommand() {
  PlayWave(Wave::GoAhead);
  int position = ShowChoiceList(kChoices, ChoiceListX(), ChoiceListY());
  int job = position - kFirstJob;
  if (job < 0 || job >= static_cast<int>(std::size(kJobs))) {
    PlayWave(Wave::Refusal);
    return;
  }
  kJobs[job]();
}
