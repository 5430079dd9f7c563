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
#include "resources/commandids.h"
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

using namespace command_id;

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

// View and Print: each a list of two ways, the index or an item, and two
// menu items that name one of them. The heading of the list, like a
// dismissed list, chooses nothing.
struct IndexOrItem {
  const char* list;
  CommandId indexId;
  CommandId itemId;
  void (*index)();
  void (*item)();
};
constexpr int kIndexPosition = 2;  // after the heading and a separator
constexpr int kItemPosition = 3;
constexpr IndexOrItem kViewWays{"VIEW|-|Inde&X|&Item", kViewIndex, kViewItem, ViewIndex,
                                BrowseItems};
constexpr IndexOrItem kPrintWays{"PRINT|-|Inde&X|&Item", kPrintIndex, kPrintItem, PrintIndex,
                                 PrintItems};

// Runs the way the menu item names, else the one chosen in the list.
void RunIndexOrItem(const IndexOrItem& ways, CommandId id) {
  int position = id == ways.indexId  ? kIndexPosition
                 : id == ways.itemId ? kItemPosition
                                     : ShowChoiceList(ways.list, ChoiceListX(), ChoiceListY());
  if (position == kIndexPosition) {
    ways.index();
  } else if (position == kItemPosition) {
    ways.item();
  } else {
    PlayWave(Wave::Refusal);
  }
}

void View(CommandId id) {
  if (StartCommand("View")) RunIndexOrItem(kViewWays, id);
}

// The printer is asked before the list is shown.
constexpr char kPrinterNotReady[] = "PRINTER not ready!";

void Print(CommandId id) {
  if (!StartCommand("Print")) return;
  if (!PrinterReady()) {
    PlayWave(Wave::Refusal);
    FlashStatus(kPrinterNotReady, colour::DarkRed, kMessageTicks);
    return;
  }
  RunIndexOrItem(kPrintWays, id);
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

// Sort: the items of its submenu name the field, the other ways ask.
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
    {{kRead, kReadTool, 'R', 'r'}, Read},
    {{kWrite, kWriteTool, 'W', 'w'}, Write},
    {{kWriteAs, 'A', 'a'}, WriteAs},
    {{kSize, kSizeTool, 'Z', 'z'}, Size},
    {{kClear, kClearTool, 'K', 'k'}, Clear},
    {{kExit, kExitTool, 'X', 'x', 'Q', 'q', 27}, Exit},
    {{kInput, kInputTool, 'I', 'i'}, Input},
    {{kViewIndex, kViewItem, kViewTool, 'V', 'v'}, View},
    {{kPrintIndex, kPrintItem, kPrintTool, 'P', 'p'}, Print},
    {{kSortFirst, kSortFirst + 1, kSortFirst + 2, kSortFirst + 3, kSortTool, 'S', 's'}, Sort},
    {{kModifyFirst, kModifyFirst + 1, kModifyFirst + 2, kModifyFirst + 3, kModifyFirst + 4,
      kModifyFirst + 5, kModifyTool, 'M', 'm'},
     Modify},
    {{kFindFirst, kFindFirst + 1, kFindFirst + 2, kFindFirst + 3, kFindFirst + 4, kFindFirst + 5,
      kFindEverything, kFindTool, 'F', 'f'},
     Find},
    {{kAbout, kAboutTool}, About},
    // Help and the DOS prompt.
    {{kHelpContents, kHelpTool, 'C', 'c'}, HelpContents},
    {{kHelpOnHelp, 'H', 'h'}, HelpOnHelp},
    {{kDosPrompt, kDosTool, 'O', 'o'}, DosPrompt},
    // The disk jobs.
    {{kUtilitiesTool, 'U', 'u'}, Utilities},
    {{kFreeSpace}, FreeSpace},
    {{kCopyFiles}, CopyFiles},
    {{kKillFiles}, KillFiles},
    {{kRenameFile}, RenameFile},
    {{kMakeFolder}, MakeFolder},
    {{kChangeFolder}, ChangeFolder},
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
