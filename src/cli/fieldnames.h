// The names folioset-cli gives the fields of an item, in one table: the
// CSV columns (also the keys of JSON Lines), the search fields of find and
// the keys of sort --by. A name is matched whatever its letter case and
// the blanks around it.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "store/searchfield.h"
#include "store/store.h"

// What a name is good for; an entry may serve several.
enum FieldUse : unsigned { kRecordColumn = 1, kSearchName = 2, kSortKey = 4 };

struct FieldName {
  std::string_view name;
  unsigned uses;       // FieldUse bits
  std::size_t column;  // the CSV column (item fields first, in their order)
  SearchField search;  // the search field, where kSearchName is among the uses
};

// Every entry, the CSV columns in the order export writes them.
std::span<const FieldName> FieldNames();

// The entry for use whose name is text, letter case and blanks around it
// aside; null when there is none.
const FieldName* FieldNamed(std::string_view text, FieldUse use);

// The names for use, each but the last followed by separator, the last by
// lastSeparator: "title, authors or source", "title|authors|source".
std::string FieldNameList(FieldUse use, std::string_view separator, std::string_view lastSeparator);

// The item field a sort key or an item's CSV column names.
ItemField ItemFieldOf(const FieldName& field);
