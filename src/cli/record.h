// The record every format of folioset-cli fills and reads: the columns,
// each item field's text as the forms show it, and an item built from a
// record's texts as Input and Modify build one. Texts here are bytes of the
// ANSI code page, as items hold them.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "store/store.h"

// The columns in the order export writes them: the item fields in their
// own order, then whether the item is marked deleted.
inline constexpr std::size_t kRecordColumnCount = kFieldCount + 1;
inline constexpr std::size_t kDeletedColumn = kFieldCount;

using RecordTexts = std::array<std::string, kRecordColumnCount>;
using RecordViews = std::array<std::string_view, kRecordColumnCount>;
extern const RecordViews kRecordColumnNames;

// The texts of one item: each field stripped of its blanks, the page as
// shown. A deleted item has "1" in the deleted column and its title
// without the mark: what follows the mark, blanks at its end dropped (the
// blanks after the mark are the title's own). Others have "0". The texts
// lie in the item.
RecordViews ExportTexts(std::string_view item);

// The texts of one item as it holds them: each field without the blanks
// at its end (which are the item's padding), the rest kept, so that any
// item can be composed again from them. The deleted column as above.
RecordViews ExactTexts(std::string_view item);

// A text that no item can take, in the row's column.
struct FieldRefusal : std::runtime_error {
  FieldRefusal(std::size_t column, const std::string& what);
  std::size_t column;
};

// A text that was cut to its field's width, or a page that Input's rule
// stores otherwise than its text (then stored holds what it stores, and
// text the page as given, both stripped).
struct FieldCut {
  std::size_t column;
  std::size_t length;  // before the cut
  std::size_t width;
  std::string text;
  std::string stored;
};

// How the texts of a row become an item: as Input makes one (AsInput), or
// each text as it stands (Exact), for the texts of ExactTexts.
enum class ItemRules { AsInput, Exact };

// The item of a row. AsInput: every text stripped as the forms strip their entries,
// the page as Modify keeps it (PageNumber when it begins with a number),
// composed by ComposeItem; a page that this rule stores otherwise than its
// text is refused, unless cuts is given, which then lists it. With deleted "1" the mark takes the
// title's first column, before the title's text. An empty title (unless deleted), a line break or
// another control code (0 to 31, 127), a deleted column other than "0", "1" or empty, and a text
// longer than its field (unless cuts is given, which then lists the cuts) throw FieldRefusal.
// Exact: each text where its field begins, the page too, and any title but an empty or blank one;
// only the title, a carriage return or a line feed, the deleted column and the widths are refused.
IndexItem ImportItem(const RecordViews& texts, ItemRules rules, std::vector<FieldCut>* cuts);
// The same made in *item, whose room serves again, for the many rows of an
// import.
void ImportItemInto(const RecordViews& texts, ItemRules rules, std::vector<FieldCut>* cuts,
                    IndexItem* item);
