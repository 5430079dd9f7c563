// Writing an index: Write with its backup question, Write As with the Save
// dialog and the creation test, and the write itself with its check pass.
#include "files/writing.h"

#include <optional>
#include <string>
#include <vector>

#include "files/ondisk.h"
#include "platform/dialogs.h"
#include "platform/fileidentity.h"
#include "platform/files.h"
#include "platform/replace.h"
#include "platform/window.h"
#include "shell/ask.h"
#include "shell/colours.h"
#include "shell/errors.h"
#include "shell/meter.h"
#include "shell/painting.h"
#include "shell/recovery.h"
#include "shell/sounds.h"
#include "shell/state.h"
#include "shell/textrules.h"
#include "store/backuppath.h"
#include "store/format.h"

namespace {

const std::vector<platform::FileType> kSaveFileTypes = {
    {"Index-file", "*.idx"}, {"Backup-file", "*.id_"}, {"All files", "*.*"}};

void Meter(int percent, const std::string& caption) { ShowMeter(DialogTop(), percent, caption); }

// What Write does once it has asked about the file it replaces.
enum class Replacing { WriteOver, WriteElsewhere, WriteNothing };

// How Write replaces the file: with a new backup or the older one kept,
// and while the file on disk is still what the user chose to write over
// (nothing: whatever it is).
struct Plan {
  platform::BackupChoice choice = platform::BackupChoice::Make;
  std::optional<platform::ExpectedFile> expected;
};

// The question when the file on disk holds another program's change: Yes
// writes over it and keeps it as the backup, No writes the memory under
// another name, Cancel writes nothing. After a Yes the version on disk now
// is the one to write over.
Replacing AskAboutOtherChange(const std::string& backupPath, Plan* plan) {
  PlayWave(Wave::Refusal);
  platform::Answer answer = Ask(Capitals(g_store.CurrentName) +
                                    " has been changed by another program since it was read!" +
                                    kLineBreak + "Write over it? (the other version is kept as " +
                                    Capitals(NameOfPath(backupPath)) + ")",
                                platform::MessageButtons::YesNoCancel);
  if (answer == platform::Answer::No) return Replacing::WriteElsewhere;
  if (answer != platform::Answer::Yes) return Replacing::WriteNothing;
  plan->choice = platform::BackupChoice::Make;
  plan->expected = IndexFileAsItIs(g_store.CurrentPath);
  return Replacing::WriteOver;
}

// Goes on from the answers: true when the file is to be written over;
// Write As writes the memory elsewhere.
bool WritesOver(Replacing replacing) {
  if (replacing == Replacing::WriteElsewhere) WriteAsCommand();
  return replacing == Replacing::WriteOver;
}

// The questions before Write replaces an existing file. Another program's
// change is asked about instead of "Back it up?", whose No would lose it
// unasked, and so is one that came while "Back it up?" was open, whatever
// the answer there: a Yes would keep it only as the backup, which the next
// Write with a backup replaces.
Replacing AskBeforeReplacing(const std::string& backupPath, Plan* plan) {
  if (ChangedByAnotherProgram(g_store.CurrentPath)) return AskAboutOtherChange(backupPath, plan);
  PlayWave(Wave::Refusal);
  platform::Answer answer =
      Ask(Capitals(g_store.CurrentName) + " already exists!" + kLineBreak + "Back it up?",
          platform::MessageButtons::YesNoCancel);
  if (answer != platform::Answer::Yes && answer != platform::Answer::No) {
    return Replacing::WriteNothing;
  }
  if (ChangedByAnotherProgram(g_store.CurrentPath)) return AskAboutOtherChange(backupPath, plan);
  // No keeps the older backup.
  if (answer == platform::Answer::No) plan->choice = platform::BackupChoice::KeepOlder;
  return Replacing::WriteOver;
}

// Puts the image in place as the plan says; false when the last look
// before the rename found another program's change, and nothing was
// written.
bool PutImageOnDisk(const std::string& image, const std::string& backupPath, const Plan& plan) {
  // A write that fails before it touches the file leaves what is known of
  // it as it was: another program's change there is still to be asked about.
  platform::FileStamp before;
  const bool existed = platform::StampFile(g_store.CurrentPath, &before);
  try {
    std::optional<platform::FileStamp> written =
        plan.expected ? platform::ReplaceFileIfUnchanged(g_store.CurrentPath, image, backupPath,
                                                         plan.choice, *plan.expected)
                      : platform::ReplaceFile(g_store.CurrentPath, image, backupPath, plan.choice);
    if (!written) return false;
    RememberIndexFile(g_store.CurrentPath,
                      platform::FileIdentity{*written, platform::HashBytes(image)});
    return true;
  } catch (const platform::FileError&) {
    // Whatever the failed write left is the program's own doing, and no
    // later Write may take it for another program's change.
    try {
      platform::FileStamp now;
      if (!existed || !platform::StampFile(g_store.CurrentPath, &now) || now != before) {
        RememberIndexFileAsItIs(g_store.CurrentPath);
      }
    } catch (const platform::FileError&) {
      ForgetIndexFile();
    }
    throw;
  }
}

// The check pass over the items written, under the meter.
void VerifyWrittenItems() {
  std::string caption = g_shell.commandWord + "/Verify ... " + g_store.CurrentName;
  Meter(0, caption);
  const int n = g_store.ItemCount();
  for (int i = 0; i < n; ++i) {
    if (g_store.ItemAt(i).size() != static_cast<std::size_t>(kItemLength)) {
      PlayWave(Wave::Refusal);
      FlashStatus(
          "Error in index at line #" + Decimal(i + 1) + "." + kLineBreak + "Fix the INDEX file!",
          colour::Red, kMessageTicks);
    } else if (i >= 2) {
      Meter(static_cast<int>(100LL * i / (n - 1)), caption);
    }
  }
  Meter(100, caption);
}

// The write itself. When the last look finds another program's change,
// that is asked about as Write asks, and after a Yes the file is written
// afresh, looked at again before its rename.
void WriteAsPlanned(const std::string& backupPath, Plan plan) {
  platform::SetCursor(platform::Cursor::Busy);
  ShowStatus("Writing ..." + g_store.CurrentPath, colour::DarkRed);
  const std::string image = FormatIndexFile(g_store);
  while (!PutImageOnDisk(image, backupPath, plan)) {
    platform::SetCursor(platform::Cursor::Arrow);
    if (!WritesOver(AskAboutOtherChange(backupPath, &plan))) return;
    platform::SetCursor(platform::Cursor::Busy);
  }
  VerifyWrittenItems();
  g_store.Modified = false;
  DropRecoveryCopy();
  platform::SetCursor(platform::Cursor::Arrow);
}

void WriteUntrapped() {
  g_shell.commandWord = "Write";
  if (!platform::FileExists(g_store.CurrentPath)) {
    WriteAsCommand();
    return;
  }
  if (g_store.ItemCount() == 0) {
    ReportNoData();
    return;
  }
  std::string name = Capitals(g_store.CurrentName);
  if (!g_store.Modified) {
    PlayWave(Wave::Refusal);
    if (Ask(name + " has NOT been modified!" + kLineBreak + "Save anyways?",
            platform::MessageButtons::YesNo) != platform::Answer::Yes) {
      return;
    }
  }
  std::string backupPath;
  Plan plan;
  std::string shortPath = platform::ShortPath(g_store.CurrentPath);
  if (platform::FileExists(shortPath)) {
    // An index reached through a symbolic link is written at its target,
    // and its backup is beside it there.
    backupPath = BackupPath(platform::LinkTarget(shortPath));
    // What the program left there is what it may replace unasked.
    plan.expected = KnownIndexFile(g_store.CurrentPath);
    if (!WritesOver(AskBeforeReplacing(backupPath, &plan))) return;
  }
  WriteAsPlanned(backupPath, plan);
  platform::SetCursor(platform::Cursor::Arrow);
}

// Writes to the chosen path; a file that the creation test made and the
// write then failed to fill is removed again.
void WriteNewFile(const std::string& path, bool existedBefore) {
  try {
    WriteIndexFile();
  } catch (const platform::FileError&) {
    if (!existedBefore) {
      try {
        platform::DeleteFile(path);
      } catch (const platform::FileError&) {
        // The write's own failure is the one to report.
      }
    }
    throw;
  }
}

void WriteAsUntrapped() {
  g_shell.commandWord = "Write As";
  if (g_store.ItemCount() == 0) {
    ReportNoData();
    return;
  }
  platform::SaveDialogSpec dialog{g_shell.commandWord, g_store.CurrentFolder, g_store.CurrentName,
                                  "idx", kSaveFileTypes};
  std::string chosen = platform::ShowSaveDialog(g_shell.mainWindow, dialog);
  if (chosen.empty()) {
    PlayWave(Wave::Refusal);
    RepaintMainWindow();
    DrawClock();
    FlashStatus("Write As aborted ...", colour::Red, kMessageTicks);
    return;
  }
  std::string previousPath = g_store.CurrentPath;
  g_store.CurrentPath = platform::ShortPath(chosen);
  bool existed = platform::FileExists(g_store.CurrentPath);
  if (existed) {
    PlayWave(Wave::GoAhead);
    if (Ask(Capitals(g_store.CurrentPath) + " already exists!" + kLineBreak + "Save anyways?",
            platform::MessageButtons::YesNo) != platform::Answer::Yes) {
      // A later Write must not go to the file the user just declined.
      g_store.CurrentPath = previousPath;
      return;
    }
  }
  if (!platform::CanCreateFile(chosen)) {
    PlayWave(Wave::Refusal);
    Ask("Could NOT create '" + chosen + "'!", platform::MessageButtons::Ok);
    return;
  }
  g_store.CurrentPath = platform::ShortPath(chosen);
  g_store.CurrentFolder = FolderOfPath(g_store.CurrentPath);
  g_store.CurrentName = NameOfPath(g_store.CurrentPath);
  WriteNewFile(g_store.CurrentPath, existed);
  platform::SetCursor(platform::Cursor::Arrow);
}

}  // namespace

void WriteCommand() { RunTrapped(WriteUntrapped); }

void WriteAsCommand() { RunTrapped(WriteAsUntrapped); }

void WriteIndexFile(const std::string& backupPath, platform::BackupChoice choice) {
  WriteAsPlanned(backupPath, Plan{choice, std::nullopt});
}
