// The four file jobs: one way of running them, each with its status text
// and its dialog. The dialogs report their own failures.
#include "diskutil/filejobs.h"

#include <string_view>

#include "platform/utilkit/utilkit.h"
#include "shell/colours.h"
#include "shell/painting.h"
#include "shell/sounds.h"
#include "shell/state.h"

namespace {

using JobDialog = void (*)(std::string_view folder, std::int32_t width, std::int32_t top);

void RunFileJob(std::string_view statusText, JobDialog dialog) {
  PlayWave(Wave::GoAhead);
  ShowStatus(statusText, colour::Black);
  g_store.ChooserFolder = g_store.CurrentFolder;
  dialog(g_store.ChooserFolder, DialogWidth(), DialogTop());
  ClearStatus();
}

}  // namespace

void CopyFilesCommand() { RunFileJob("Copy/Move File(s)", utilkit::COPY); }
void KillFilesCommand() { RunFileJob("Kill File(s)", utilkit::KILL); }
void RenameFileCommand() { RunFileJob("ReName File", utilkit::RENAME); }
void MakeFolderCommand() { RunFileJob("Create a Folder", utilkit::MAKE); }
