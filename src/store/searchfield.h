// The field search that Modify, Find and the command-line find share: the
// slot of the item line each search field looks at, the search text folded
// once, and the test of one item against it.
#pragma once

#include <string>
#include <string_view>

#include "store/store.h"

// The numbers follow the Find choice list (its position less one): 7 is
// that list's separator, so Everything is 8.
enum class SearchField { Title = 1, Authors, Category, Source, Page, Comment, Everything = 8 };

struct SearchSlot {
  int first;  // 1-based column of the item line
  int width;
  const char* name;  // as the prompt names it
  int answerRoom;    // the most characters the prompt takes
};
const SearchSlot& SlotOf(SearchField field);

// The item field a search field other than Everything names.
ItemField ItemFieldOf(SearchField field);

struct SearchText {
  std::string entered;  // ANSI bytes exactly as typed, blanks kept
  std::string folded;
};
// The search text from the bytes items are kept in (ANSI), folded.
SearchText SearchTextOf(std::string_view ansi);

// True when the item's slot holds the folded text as one unbroken run, or
// for the text "*" alone, always.
bool Matches(std::string_view item, SearchField field, const SearchText& text);
