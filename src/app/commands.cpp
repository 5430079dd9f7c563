// The command table and its dispatch. Menu ids, toolbar ids and character
// codes share one number space: a character whose code equals a menu id
// runs that menu's command.
#include "app/commands.h"

#include <initializer_list>
#include <string>

#include "diskutil/filejobs.h"
#include "diskutil/folderchange.h"
#include "diskutil/freespace.h"
#include "diskutil/utilities.h"
#include "files/reading.h"
#include "files/writing.h"
#include "print/printitems.h"
#include "print/printjob.h"
#include "print/printlist.h"
#include "screens/browse.h"
#include "screens/input.h"
#include "screens/viewindex.h"
#include "search/searchcommands.h"
#include "search/sort.h"
#include "shell/about.h"
#include "shell/ask.h"
#include "shell/choicelist.h"
#include "shell/colours.h"
#include "shell/dosprompt.h"
#include "shell/errors.h"
#include "shell/help.h"
#include "shell/painting.h"
#include "shell/quit.h"
#include "shell/recovery.h"
#include "shell/sounds.h"
#include "shell/state.h"
#include "shell/textrules.h"

namespace {

constexpr int kSizeTicks = 70;

void Read(CommandId) { ReadCommand(); }
void Write(CommandId) { WriteCommand(); }
void WriteAs(CommandId) { WriteAsCommand(); }
void Exit(CommandId) { QuitProgram(QuitQuestion::Ask); }
void About(CommandId) { ShowAbout(); }
void HelpContents(CommandId) { ShowHelp(platform::HelpPage::Contents); }
void HelpOnHelp(CommandId) { ShowHelp(platform::HelpPage::UsingHelp); }
void DosPrompt(CommandId) { OpenDosPrompt(); }

// The disk jobs: the menu runs each at once, the rest offer the choice list.
void Utilities(CommandId) { UtilitiesCommand(); }
void FreeSpace(CommandId) { FreeSpaceCommand(); }
void CopyFiles(CommandId) { CopyFilesCommand(); }
void KillFiles(CommandId) { KillFilesCommand(); }
void RenameFile(CommandId) { RenameFileCommand(); }
void MakeFolder(CommandId) { MakeFolderCommand(); }
void ChangeFolder(CommandId) { ChangeFolderCommand(); }

// Sets the command word and refuses an empty index; true when the command
// may go on.
bool StartCommand(const char* word) {
  g_shell.commandWord = word;
  if (g_store.ItemCount() > 0) return true;
  ReportNoData();
  return false;
}

void Size(CommandId) {
  if (!StartCommand("Size")) return;
  PlayWave(Wave::GoAhead);
  FlashStatus("Files in Memory: " + Decimal(g_store.ItemCount()) +
                  "      Room Left: " + Decimal(g_store.RoomLeft()),
              colour::Blue, kSizeTicks);
}

// Clearing keeps Modified: quitting still warns of items never written.
// The recovery copy goes: the user emptied the memory on purpose.
void Clear(CommandId) {
  if (!StartCommand("Clear")) return;
  PlayWave(Wave::GoAhead);
  std::string name = Capitals(NameOfPath(g_store.CurrentPath));
  if (Ask("Clear " + name + " from memory?", platform::MessageButtons::YesNo) ==
      platform::Answer::Yes) {
    g_store.ResetItems();
    g_store.CurrentPath.clear();
    DropRecoveryCopy();
  } else {
    PlayWave(Wave::Refusal);
  }
}

// View's list and the menu items that name one of its entries.
constexpr char kViewList[] = "VIEW|-|Inde&X|&Item";
constexpr int kViewIndexPosition = 2;
constexpr int kViewItemPosition = 3;
constexpr CommandId kViewIndexMenuId = 200;
constexpr CommandId kViewItemMenuId = 201;

// The heading of the list, like a dismissed list, chooses nothing.
void View(CommandId id) {
  if (!StartCommand("View")) return;
  int position = id == kViewIndexMenuId  ? kViewIndexPosition
                 : id == kViewItemMenuId ? kViewItemPosition
                                         : ShowChoiceList(kViewList, ChoiceListX(), ChoiceListY());
  if (position == kViewIndexPosition) {
    ViewIndex();
  } else if (position == kViewItemPosition) {
    BrowseItems();
  } else {
    PlayWave(Wave::Refusal);
  }
}

// Print's list and the menu items that name one of its entries. The
// printer is asked before the list is shown.
constexpr char kPrintList[] = "PRINT|-|Inde&X|&Item";
constexpr int kPrintIndexPosition = 2;
constexpr int kPrintItemPosition = 3;
constexpr CommandId kPrintIndexMenuId = 230;
constexpr CommandId kPrintItemMenuId = 231;
constexpr char kPrinterNotReady[] = "PRINTER not ready!";

void Print(CommandId id) {
  if (!StartCommand("Print")) return;
  if (!PrinterReady()) {
    PlayWave(Wave::Refusal);
    FlashStatus(kPrinterNotReady, colour::DarkRed, kMessageTicks);
    return;
  }
  int position = id == kPrintIndexMenuId ? kPrintIndexPosition
                 : id == kPrintItemMenuId
                     ? kPrintItemPosition
                     : ShowChoiceList(kPrintList, ChoiceListX(), ChoiceListY());
  if (position == kPrintIndexPosition) {
    PrintIndex();
  } else if (position == kPrintItemPosition) {
    PrintItems();
  } else {
    PlayWave(Wave::Refusal);
  }
}

// An empty index may be started afresh with the first item.
void Input(CommandId) {
  g_shell.commandWord = "Input";
  if (g_store.ItemCount() == 0) {
    PlayWave(Wave::GoAhead);
    std::string question = std::string("NO data in memory!") + kLineBreak + "Start new file?";
    if (Ask(question, platform::MessageButtons::YesNo) != platform::Answer::Yes) return;
  }
  EnterItem();
}

// Sort: the menu items 210 to 213 name the field, the other ways ask.
void Sort(CommandId id) {
  if (!StartCommand("Sort")) return;
  SortCommand(id);
}

// Modify searches a field; unsaved changes do not stop it.
void Modify(CommandId id) {
  if (StartCommand("Modify")) ModifyCommand(id);
}

// Find refuses an index whose changes are not written yet.
void Find(CommandId id) {
  if (!StartCommand("Find")) return;
  if (g_store.Modified) {
    PlayWave(Wave::Refusal);
    Ask(std::string("Data has been modified!") + kLineBreak + "SAVE first && try again ...",
        platform::MessageButtons::Ok);
    return;
  }
  FindCommand(id, PrintCommandList);
}

struct CommandEntry {
  std::initializer_list<CommandId> ids;
  void (*run)(CommandId id);
};

// Menu ids, toolbar ids and characters of each command. A number listed
// nowhere does nothing.
const CommandEntry kCommandTable[] = {
    {{1, 900, 'R', 'r'}, Read},
    {{2, 901, 'W', 'w'}, Write},
    {{3, 'A', 'a'}, WriteAs},
    {{5, 904, 'Z', 'z'}, Size},
    {{6, 905, 'K', 'k'}, Clear},
    {{7, 914, 'X', 'x', 'Q', 'q', 27}, Exit},
    {{10, 906, 'I', 'i'}, Input},
    {{kViewIndexMenuId, kViewItemMenuId, 902, 'V', 'v'}, View},
    {{kPrintIndexMenuId, kPrintItemMenuId, 903, 'P', 'p'}, Print},
    {{210, 211, 212, 213, 909, 'S', 's'}, Sort},
    {{220, 221, 222, 223, 224, 225, 907, 'M', 'm'}, Modify},
    {{240, 241, 242, 243, 244, 245, 246, 908, 'F', 'f'}, Find},
    {{32, 912}, About},
    // Help and the DOS prompt.
    {{30, 913, 'C', 'c'}, HelpContents},
    {{31, 'H', 'h'}, HelpOnHelp},
    {{33, 911, 'O', 'o'}, DosPrompt},
    // The disk jobs.
    {{910, 'U', 'u'}, Utilities},
    {{20}, FreeSpace},
    {{21}, CopyFiles},
    {{22}, KillFiles},
    {{23}, RenameFile},
    {{24}, MakeFolder},
    {{25}, ChangeFolder},
};

}  // namespace

void DispatchCommand(CommandId id) {
  for (const CommandEntry& entry : kCommandTable) {
    for (CommandId listed : entry.ids) {
      if (listed == id) {
        entry.run(id);
        return;
      }
    }
  }
}
