// The columns of the record and the rules that carry an item to a record
// and back.
#include "cli/record.h"

#include <algorithm>

#include "cli/bytescan.h"
#include "cli/fieldnames.h"
#include "platform/text.h"
#include "store/format.h"
#include "store/pagenumber.h"

const RecordViews kRecordColumnNames = [] {
  RecordViews names;
  for (const FieldName& field : FieldNames()) {
    if ((field.uses & kRecordColumn) != 0) names[field.column] = field.name;
  }
  return names;
}();

FieldRefusal::FieldRefusal(std::size_t column, const std::string& what)
    : std::runtime_error(what), column(column) {}

namespace {

constexpr char kDeletedText[] = "1";
constexpr char kKeptText[] = "0";
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kLineBreakRefused[] = "a line break, which no item can hold";

// A word at a time: an exact text is looked at whole for the two.
bool HoldsLineBreak(std::string_view text) {
  return HoldsOneOfFour(text, kCarriageReturn, kLineFeed, kCarriageReturn, kLineFeed);
}

ItemField FieldOfColumn(std::size_t column) { return static_cast<ItemField>(column); }

bool DeletedColumn(std::string_view text) {
  if (text == kDeletedText) return true;
  if (text == kKeptText || text.empty()) return false;
  throw FieldRefusal(kDeletedColumn, "\"" + std::string(text) + "\" where 0 or 1 belongs");
}

// The page as Modify keeps it, except for the last four digits of a longer
// number ("0131" of 10131, as Input stores it), which stand right-aligned as
// they are, so that an exported page comes back unchanged; Modify's rule
// would read them as the number 131. Any other digits alone are their own
// number, right-aligned as Modify's rule would write them, without reading
// them as it reads a number.
std::string ImportedPage(std::string_view entry) {
  const auto width = static_cast<std::size_t>(ColumnsOf(ItemField::Page).width);
  const bool digits =
      !entry.empty() && entry.size() <= width &&
      std::all_of(entry.begin(), entry.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) return StoredPage(entry);
  return std::string(width - entry.size(), ' ') + std::string(entry);
}

// "\"1-22\"": a text of the code page quoted in UTF-8, for a message.
std::string Quoted(std::string_view ansi) { return "\"" + platform::AnsiToUtf8(ansi) + "\""; }

// The page Input's rule makes of the entry, in *page. Nothing is changed in
// silence: a page that the rule stores otherwise than its text (a range
// such as "1-22", letters around the number, a leading zero dropped from
// "08123") is refused, or with cuts stored so and listed there.
std::string_view PageEntry(std::size_t column, std::string_view entry, std::string* page,
                           std::vector<FieldCut>* cuts) {
  *page = ImportedPage(entry);
  const std::string_view stored = StrippedView(*page);
  if (stored == entry) return *page;
  if (cuts == nullptr) {
    throw FieldRefusal(column,
                       Quoted(entry) + ", which Input's page rule stores as " + Quoted(stored));
  }
  cuts->push_back({column, entry.size(), entry.size(), std::string(entry), std::string(stored)});
  return *page;
}

// The text a field takes from its column's text: a view of it, or of
// *page for the page, which Modify's rule may rewrite.
std::string_view FieldEntry(std::size_t column, std::string_view text, bool deleted,
                            ItemRules rules, std::string* page, std::vector<FieldCut>* cuts) {
  if (rules == ItemRules::Exact) {
    // Every byte an index can hold comes back as it stands; an item never
    // holds a carriage return or a line feed, which would end its line in
    // the file (or be read as a blank there), and no export could carry it.
    if (HoldsLineBreak(text)) throw FieldRefusal(column, kLineBreakRefused);
    return WithoutTrailingBlanks(text);
  }
  // Most texts hold no control code at all, and are looked at once.
  const std::size_t firstControl = FirstControlCode(text);
  if (firstControl < text.size()) {
    if (HoldsLineBreak(text)) throw FieldRefusal(column, kLineBreakRefused);
    // The forms' entries never take the other control codes either.
    throw FieldRefusal(column, "control code " +
                                   std::to_string(static_cast<int>(text[firstControl])) +
                                   ", which no item can hold");
  }
  // The blanks after a deleted title's mark belong to the title.
  if (deleted && FieldOfColumn(column) == ItemField::Title) return WithoutTrailingBlanks(text);
  std::string_view entry = StrippedView(text);
  if (FieldOfColumn(column) != ItemField::Page) return entry;
  return PageEntry(column, entry, page, cuts);
}

void FitWidth(std::size_t column, std::string_view& entry, std::size_t width,
              std::vector<FieldCut>* cuts) {
  if (entry.size() <= width) return;
  if (cuts == nullptr) {
    throw FieldRefusal(column, std::to_string(entry.size()) + " characters, more than the " +
                                   std::to_string(width) + " the field holds");
  }
  cuts->push_back({column, entry.size(), width, {}, {}});
  entry = entry.substr(0, width);
}

// The fields of an item, each as the function gives it, the mark left out
// of a deleted title.
template <typename FieldText>
RecordViews TextsOf(std::string_view item, FieldText fieldText) {
  RecordViews texts;
  const bool deleted = IsDeleted(item);
  for (std::size_t column = 0; column < kFieldCount; ++column) {
    const FieldColumns columns = ColumnsOf(FieldOfColumn(column));
    std::string_view field = item.substr(static_cast<std::size_t>(columns.first - 1),
                                         static_cast<std::size_t>(columns.width));
    texts[column] =
        deleted && column == 0 ? WithoutTrailingBlanks(field.substr(1)) : fieldText(field);
  }
  texts[kDeletedColumn] = deleted ? kDeletedText : kKeptText;
  return texts;
}

}  // namespace

// The texts by lambdas, which the loop takes in: an export calls these for
// every item.
RecordViews ExportTexts(std::string_view item) {
  return TextsOf(item, [](std::string_view text) { return StrippedView(text); });
}

RecordViews ExactTexts(std::string_view item) {
  return TextsOf(item, [](std::string_view text) { return WithoutTrailingBlanks(text); });
}

IndexItem ImportItem(const RecordViews& texts, ItemRules rules, std::vector<FieldCut>* cuts) {
  IndexItem item;
  ImportItemInto(texts, rules, cuts, &item);
  return item;
}

void ImportItemInto(const RecordViews& texts, ItemRules rules, std::vector<FieldCut>* cuts,
                    IndexItem* item) {
  const bool deleted = DeletedColumn(texts[kDeletedColumn]);
  std::array<std::string_view, kFieldCount> entries;
  std::string page;
  for (std::size_t column = 0; column < kFieldCount; ++column) {
    entries[column] = FieldEntry(column, texts[column], deleted, rules, &page, cuts);
    std::size_t width = static_cast<std::size_t>(ColumnsOf(FieldOfColumn(column)).width);
    // The mark takes one column of the title.
    if (deleted && column == 0) --width;
    FitWidth(column, entries[column], width, cuts);
  }
  std::string markedTitle;
  if (deleted) {
    markedTitle = MarkedTitle(entries[0]);
    entries[0] = markedTitle;
  } else if (StrippedView(entries[0]).empty()) {
    // Exact texts too: an item without a title would not come back from
    // any other format.
    throw FieldRefusal(0, "an empty title, which Input refuses");
  }
  ComposeItemInto(item, entries);
}
