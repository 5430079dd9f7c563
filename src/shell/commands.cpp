// The command table and its dispatch. Menu ids, toolbar ids and character
// codes share one number space: a character whose code equals a menu id
// runs that menu's command.
#include "shell/commands.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "index/errors.h"
#include "index/reading.h"
#include "index/writing.h"
#include "platform/dialogs.h"
#include "shell/shell.h"
#include "shell/state.h"
#include "shell/textrules.h"

namespace {

constexpr int kSizeTicks = 70;

void Read(CommandId) { ReadCommand(); }
void Write(CommandId) { WriteCommand(); }
void WriteAs(CommandId) { WriteAsCommand(); }
void Exit(CommandId) { QuitProgram(true); }
void About(CommandId) { ShowAbout(); }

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
  FlashStatus("Files in Memory: " + Decimal(g_store.ItemCount()) + "      Room Left: " +
                  Decimal(g_store.RoomLeft()),
              colour::Blue, kSizeTicks);
}

// Clearing keeps Modified: quitting still warns of items never written.
void Clear(CommandId) {
  if (!StartCommand("Clear")) return;
  PlayWave(Wave::GoAhead);
  std::string name = Capitals(NameOfPath(g_store.CurrentPath));
  platform::Answer answer = platform::ShowMessageBox(
      g_shell.mainWindow, CommandCaption(), "Clear " + name + " from memory?",
      platform::MessageButtons::YesNo, platform::MessageIcon::Question);
  if (answer == platform::Answer::Yes) {
    g_store.ResetItems();
    g_store.CurrentPath.clear();
  } else {
    PlayWave(Wave::Refusal);
  }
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
    {{32, 912}, About},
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

int ChoiceListX() { return kMainWindowWidth / 2; }
int ChoiceListY() { return g_shell.mainWindowHeight / 2; }

int ShowChoiceList(std::string_view text, int x, int y) {
  std::vector<std::string> entries;
  std::size_t longest = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = text.find('|', start);
    std::string_view entry = text.substr(start, bar == std::string_view::npos ? bar : bar - start);
    entries.emplace_back(entry);
    if (entry.size() > longest) longest = entry.size();
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  platform::FontMetrics font = platform::DialogFontMetrics();
  int widthInChars = static_cast<int>(longest) + 1;
  int count = static_cast<int>(entries.size());
  platform::Point topLeft{x - font.averageCharWidth * widthInChars / 2,
                          y - font.height * (count + 1) / 2};
  return platform::ShowPopupChoice(entries, topLeft);
}
