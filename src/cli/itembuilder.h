// The index an import makes, record by record, whatever the format it
// reads: each record's texts (UTF-8, in the CSV's columns) converted to
// the items' code page and made an item by the rules of the format, and
// put in the draft of the index; the cuts of --truncate noted, and the
// first record that cannot be an item refused, naming its place, before
// anything is written.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/duplicates.h"
#include "cli/indexdraft.h"
#include "cli/record.h"
#include "store/store.h"

// Where a column's text lies in the file: "FILE:LINE:COLUMN" of the byte
// at the given offset into that text (0 for its start).
using PlaceOfText = std::function<std::string(std::size_t column, std::size_t offset)>;

class IndexBuilder {
 public:
  // recordWord names a record in messages: "row" gives "row 2". The items
  // go to the draft, which holds at most capacity + 1.
  IndexBuilder(int capacity, bool truncate, ItemRules rules, std::string_view recordWord,
               IndexDraft& draft);

  // Adds the item of the record of that number. Throws Refusal.
  void Add(const std::array<std::string_view, kRecordColumnCount>& utf8, std::size_t number,
           const PlaceOfText& place);

  std::size_t Count() const { return count_; }
  bool Truncates() const { return truncate_; }
  // One line a cut field (or a record a format left out), for the
  // standard error.
  const std::vector<std::string>& Notes() const { return notes_; }
  void Note(std::string note) { notes_.push_back(std::move(note)); }

 private:
  void Convert(const std::array<std::string_view, kRecordColumnCount>& utf8, std::size_t number,
               const PlaceOfText& place);
  // "row 2": the record of that number as messages name it.
  std::string Record(std::size_t number) const;

  IndexDraft& draft_;
  int capacity_;
  bool truncate_;
  ItemRules rules_;
  std::string_view recordWord_;
  std::size_t count_ = 0;
  std::array<std::string, kRecordColumnCount> room_;  // for the texts converted
  RecordViews ansi_;                                  // the texts of the record at hand
  IndexItem item_;                                    // its item
  std::vector<FieldCut> cuts_;
  std::vector<std::string> notes_;
  DuplicateKeys keys_;
};
