// The list lines as the list window holds them, written in UTF-8 with a
// line feed after each. The item bytes are shown in the ANSI code page;
// the deletion mark at the start of a title keeps the face "√" the window
// gives it.
#include "cli/commands/listing.h"

#include <array>
#include <string>

#include "cli/fieldnames.h"
#include "cli/indexfiles.h"
#include "cli/refusal.h"
#include "platform/text.h"
#include "store/listline.h"
#include "store/searchfield.h"

namespace {

constexpr std::array<OptionSpec, 1> kOptions = {{{"--capacity", true}}};

// Collects list lines as item bytes and converts them to UTF-8 in long
// runs; a line of a deleted item ends a run so that its mark can be given
// its face.
class ListWriter {
 public:
  void Add(int number, std::string_view item) {
    AppendListLine(pending_, number, item);
    pending_ += '\n';
    if (!IsDeleted(item)) return;
    const std::size_t mark = pending_.size() - item.size() - 1;
    out_ += platform::AnsiToUtf8(std::string_view(pending_).substr(0, mark));
    out_ += kDeletedMarkFace;
    pending_.erase(0, mark + 1);
  }

  void Write() {
    out_ += platform::AnsiToUtf8(pending_);
    pending_.clear();
    WriteOutput({}, out_);
  }

 private:
  std::string pending_;
  std::string out_;
};

void RunList(const Arguments& args) {
  IndexStore store(CapacityOption(args));
  ReadIndex(args.words[0], store);
  ListWriter lines;
  for (int slot = 0; slot < store.ItemCount(); ++slot) lines.Add(slot + 1, store.ItemAt(slot));
  lines.Write();
}

SearchField SearchFieldNamed(const std::string& name) {
  if (const FieldName* field = FieldNamed(name, kSearchName)) return field->search;
  throw UsageError("no search field \"" + name + "\" (" + FieldNameList(kSearchName, ", ", " or ") +
                   ")");
}

// The search text as the prompt would take it: not empty, in the code
// page, no longer than the prompt's room for the field.
SearchText SearchTextFor(SearchField field, const std::string& utf8) {
  std::string ansi;
  if (utf8.empty()) throw UsageError("the search text is empty");
  if (!platform::Utf8ToAnsi(utf8, &ansi)) {
    throw UsageError("the search text holds a character that Windows-1252 cannot hold");
  }
  const SearchSlot& slot = SlotOf(field);
  if (ansi.size() > static_cast<std::size_t>(slot.answerRoom)) {
    throw UsageError("the search text is longer than the " + std::to_string(slot.answerRoom) +
                     " characters the prompt takes for " + slot.name);
  }
  return SearchTextOf(ansi);
}

void RunFind(const Arguments& args) {
  SearchField field = SearchFieldNamed(args.words[1]);
  SearchText text = SearchTextFor(field, args.words[2]);
  IndexStore store(CapacityOption(args));
  ReadIndex(args.words[0], store);
  ListWriter lines;
  for (int slot = 0; slot < store.ItemCount(); ++slot) {
    if (Matches(store.ItemAt(slot), field, text)) lines.Add(slot + 1, store.ItemAt(slot));
  }
  lines.Write();
}

}  // namespace

const CommandSpec kListCommand = {
    "list",
    "list FILE [--capacity N]",
    "Prints the list line of every item of the index FILE, as the list\n"
    "window shows it: the item's number in 4 columns, a blank, the item's\n"
    "512 characters. In UTF-8, one line each.\n"
    "\n"
    "  --capacity N   the index capacity, as for check\n",
    kOptions,
    1,
    RunList};

const CommandSpec kFindCommand = {
    "find",
    "find FILE FIELD TEXT [--capacity N]",
    "Prints the list lines of the items whose FIELD holds TEXT, in index\n"
    "order, as Find lists them: letter case aside, TEXT anywhere in the\n"
    "field (Comment runs on into On loan to), and \"*\" alone finds every\n"
    "item. FIELD is title, authors, category, source, page, comment or\n"
    "everything. Nothing is printed when no item matches. A TEXT that begins\n"
    "with \"-\" is given after \"--\": find FILE page -- -5\n"
    "\n"
    "  --capacity N   the index capacity, as for check\n",
    kOptions,
    3,
    RunFind};
