// The table of field names and the forgiving match of a name.
#include "cli/fieldnames.h"

#include <array>
#include <cassert>
#include <vector>

namespace {

// Keeps the field names in one table and answers from it: a name typed by the user to its entry, a
// use to a printable list, an entry to its item field. Lookups and lists both filter by the use
// bits, so a message offers just the names that the lookup accepts.
constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

// Names must be lower case here, since SameName lowers only the other text. The columns of the
// sort keys are cast to ItemField as they stand, so their order matters.
constexpr std::array<FieldName, 9> kFieldNames = {{
    {"title", kRecordColumn | kSearchName | kSortKey, 0, SearchField::Title},
    {"authors", kRecordColumn | kSearchName | kSortKey, 1, SearchField::Authors},
    {"category", kRecordColumn | kSearchName | kSortKey, 2, SearchField::Category},
    {"source", kRecordColumn | kSearchName | kSortKey, 3, SearchField::Source},
    {"page", kRecordColumn | kSearchName, 4, SearchField::Page},
    {"comment", kRecordColumn | kSearchName, 5, SearchField::Comment},
    {"on_loan", kRecordColumn, 6, SearchField::Everything},
    {"deleted", kRecordColumn, 7, SearchField::Everything},
    {"everything", kSearchName, kNoColumn, SearchField::Everything},
}};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view WithoutBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Changes A to Z only, whatever the locale; bytes of other letters must match exactly.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view text, std::string_view name) {
  if (text.size() != name.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (AsciiLower(text[i]) != name[i]) return false;
  }
  return true;
}

}  // namespace

std::span<const FieldName> FieldNames() { return kFieldNames; }

// The pointer leads into the static table, so it stays valid and must not be freed.
const FieldName* FieldNamed(std::string_view text, FieldUse use) {
  text = WithoutBlanks(text);
  for (const FieldName& field : kFieldNames) {
    if ((field.uses & use) != 0 && SameName(text, field.name)) return &field;
  }
  return nullptr;
}

std::string FieldNameList(FieldUse use, std::string_view separator,
                          std::string_view lastSeparator) {
  std::vector<std::string_view> names;
  for (const FieldName& field : kFieldNames) {
    if ((field.uses & use) != 0) names.push_back(field.name);
  }
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // With four sort keys, ", " and " or ", this gives "title, authors, category or source"; a
    // single name gets no separator.
    if (i > 0) list += i + 1 == names.size() ? lastSeparator : separator;
    list += names[i];
  }
  return list;
}

ItemField ItemFieldOf(const FieldName& field) {
  // The entry "everything" has kNoColumn and fails here.
  assert(field.column < static_cast<std::size_t>(kFieldCount));
  return static_cast<ItemField>(field.column);
}
