// Records made items: the conversion to the code page, Input's rules and
// the refusals that name the record, its column and its place.
#include "cli/itembuilder.h"

#include <algorithm>
#include <cstdio>

#include "cli/refusal.h"
#include "platform/text.h"

namespace {

// The character of a well-formed sequence.
char32_t CodePoint(std::string_view sequence) {
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t code = static_cast<unsigned char>(sequence[0]) & kLeadBits[sequence.size()];
  for (std::size_t i = 1; i < sequence.size(); ++i) {
    code = code << 6 | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  }
  return code;
}

// "U+0100 'Ā'": the character's number and the character itself.
std::string CharacterName(std::string_view sequence) {
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(CodePoint(sequence)));
  return std::string(number) + " '" + std::string(sequence) + "'";
}

// Where in the text the first character lies that the code page cannot
// take, and what it is.
struct RefusedCharacter {
  std::size_t offset;
  std::string what;
};

RefusedCharacter FirstRefused(std::string_view text) {
  std::string ignored;
  std::size_t at = 0;
  while (at < text.size()) {
    // The sequence is checked whole, so that a message names only a
    // character that exists, and shows only UTF-8.
    const std::size_t length = Utf8SequenceAt(text, at);
    if (length == 0) return {at, "a byte that is not UTF-8"};
    std::string_view sequence = text.substr(at, length);
    if (!platform::Utf8ToAnsi(sequence, &ignored, platform::UnassignedCodes::TakeBack)) {
      return {at, CharacterName(sequence) + ", a character that Windows-1252 cannot hold"};
    }
    at += length;
  }
  return {text.size(), "a byte that is not UTF-8"};
}

std::string RecordAndColumn(const std::string& record, std::size_t column) {
  return record + ", " + std::string(kRecordColumnNames[column]);
}

}  // namespace

IndexBuilder::IndexBuilder(int capacity, bool truncate, ItemRules rules,
                           std::string_view recordWord, IndexDraft& draft)
    : draft_(draft),
      capacity_(capacity),
      truncate_(truncate),
      rules_(rules),
      recordWord_(recordWord),
      // Every item is kept (a repeat refuses the import): the kept-th is
      // the draft's.
      keys_(static_cast<std::size_t>(capacity) + 1,
            [&draft](std::size_t kept) { return draft.ItemAt(kept); }) {}

std::string IndexBuilder::Record(std::size_t number) const {
  return std::string(recordWord_) + " " + std::to_string(number);
}

void IndexBuilder::Convert(const std::array<std::string_view, kRecordColumnCount>& utf8,
                           std::size_t number, const PlaceOfText& place) {
  for (std::size_t column = 0; column < kRecordColumnCount; ++column) {
    if (platform::Utf8ToAnsi(utf8[column], &room_[column], &ansi_[column],
                             platform::UnassignedCodes::TakeBack)) {
      continue;
    }
    RefusedCharacter refused = FirstRefused(utf8[column]);
    throw Refusal(place(column, refused.offset),
                  RecordAndColumn(Record(number), column) + ": " + refused.what);
  }
}

void IndexBuilder::Add(const std::array<std::string_view, kRecordColumnCount>& utf8,
                       std::size_t number, const PlaceOfText& place) {
  Convert(utf8, number, place);
  cuts_.clear();
  try {
    ImportItemInto(ansi_, rules_, truncate_ ? &cuts_ : nullptr, &item_);
  } catch (const FieldRefusal& refusal) {
    throw Refusal(place(refusal.column, 0),
                  RecordAndColumn(Record(number), refusal.column) + ": " + refusal.what());
  }
  for (const FieldCut& cut : cuts_) {
    const std::string what = cut.stored.empty()
                                 ? "cut from " + std::to_string(cut.length) + " to " +
                                       std::to_string(cut.width) + " characters"
                                 : "\"" + platform::AnsiToUtf8(cut.text) + "\" stored as \"" +
                                       platform::AnsiToUtf8(cut.stored) +
                                       "\", as Input's page rule stores it";
    notes_.push_back(place(cut.column, 0) + ": " + RecordAndColumn(Record(number), cut.column) +
                     ": " + what);
  }
  ++count_;
  // An exact copy of an index keeps what the index held, repeats too.
  const bool refusesRepeats = rules_ == ItemRules::AsInput;
  DuplicateKeys::Probe probe;
  if (std::size_t first = refusesRepeats ? keys_.Find(item_, &probe) : 0) {
    throw Refusal(place(0, 0), Record(number) + " repeats " + std::string(recordWord_) + " " +
                                   std::to_string(first) +
                                   " (Title to Page, letter case aside), which Input refuses");
  }
  // The table of an index has a slot more than its capacity.
  if (draft_.Count() > static_cast<std::size_t>(capacity_)) {
    throw Refusal(place(0, 0), Record(number) + ": more than " + std::to_string(count_ - 1) +
                                   " items, the most an index holds at capacity " +
                                   std::to_string(capacity_));
  }
  draft_.AppendItem(item_);
  if (refusesRepeats) keys_.Keep(probe, number);
}
