// The eight lines of an item on the page: its number, six fields stripped
// of blanks, and a rule; On LOAN to is not printed.
#include "print/itempage.h"

#include <cassert>

#include "platform/text.h"
#include "print/columns.h"
#include "print/pageheader.h"
#include "shell/state.h"
#include "shell/textrules.h"
#include "store/store.h"

namespace {

constexpr int kOfferedLines = 66;

struct FieldLine {
  const char* label;
  ItemField field;
};
constexpr FieldLine kFieldLines[] = {
    {"    Title: ", ItemField::Title},    {"Author(s): ", ItemField::Authors},
    {" Category: ", ItemField::Category}, {"   Source: ", ItemField::Source},
    {"     Page #", ItemField::Page},     {"  Comment: ", ItemField::Comment},
};

// A field's bytes in UTF-8; a deletion mark at the item's first column
// keeps the face it has in the list window.
std::string FieldShown(std::string_view item, ItemField field) {
  std::string text = Stripped(FieldText(item, field));
  // The mark stands in the title's first column, which stripping keeps.
  if (field != ItemField::Title || !IsDeleted(item)) return platform::AnsiToUtf8(text);
  return std::string(kDeletedMarkFace) + platform::AnsiToUtf8(text.substr(1));
}

std::vector<std::string> ItemLines(int number, std::string_view item) {
  std::vector<std::string> lines;
  auto add = [&lines](const std::string& text) {
    for (std::string& piece : Pieces(text, kPrintColumns)) lines.push_back(std::move(piece));
  };
  add("Item #" + Decimal(number));
  for (const FieldLine& line : kFieldLines) add(line.label + FieldShown(item, line.field));
  add(PrintRule());
  return lines;
}

}  // namespace

void AddItemToPage(ItemPage* page, int number, std::string_view item) {
  if (page->pages.empty()) {
    std::string name(NameOfPath(g_store.CurrentPath));
    page->pages.push_back({ItemPageHeader(name, g_store.ItemCount()), PrintRule()});
    page->linesUsed = 2;
  }
  std::vector<std::string> lines = ItemLines(number, item);
  std::size_t room = kItemPageLines - page->pages.back().size();
  if (lines.size() > room) page->pages.push_back({page->pages.front()[0], page->pages.front()[1]});
  assert(page->pages.back().size() + lines.size() <= static_cast<std::size_t>(kItemPageLines));
  for (std::string& line : lines) page->pages.back().push_back(std::move(line));
  page->linesUsed += static_cast<int>(lines.size());
}

bool PageFull(const ItemPage& page) { return page.linesUsed > kOfferedLines; }
