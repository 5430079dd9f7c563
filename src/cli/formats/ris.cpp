// RIS, the line format of reference managers: a record a reference, a
// line a field, each line a two-letter tag, two blanks, a hyphen, a blank
// and the value; "TY" opens a record and "ER" ends it. An item is a record
// of type MGZN (magazine article):
//   TY  - MGZN
//   TI  - title
//   AU  - each author of Author(s), which separates them by ";"
//   T2  - source
//   SP  - page
//   KW  - category
//   N1  - comment
//   N1  - On loan to: borrower
//   ER  -
// Empty fields are left out. Reading takes any record type, the source
// from T2, JO or JF, the authors from AU or A1 joined by "; ", an N1 that
// begins "On loan to: " as the borrower and the other N1 lines joined into
// the comment; other tags are passed over.
#include "cli/formats/ris.h"

#include <array>
#include <cassert>
#include <cstring>
#include <string>

#include "cli/record.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kOnLoanPrefix = "On loan to: ";
constexpr std::string_view kAuthorJoint = "; ";
constexpr std::string_view kRecordType = "MGZN";
constexpr std::size_t kTagLength = 2;
constexpr std::string_view kTagSeparator = "  - ";

// The tag of each item field as export writes it.
struct FieldTag {
  std::string_view tag;
  ItemField field;
};
constexpr std::array<FieldTag, 5> kExportTags = {{
    {"TI", ItemField::Title},
    {"T2", ItemField::Source},
    {"SP", ItemField::Page},
    {"KW", ItemField::Category},
    {"N1", ItemField::Comment},
}};

// The tags reading takes, and the field each gives.
enum class Taken { Title, Author, Source, Page, Category, Note };
struct ReadTag {
  std::string_view tag;
  Taken taken;
};
constexpr std::array<ReadTag, 10> kReadTags = {{
    {"TI", Taken::Title},
    {"T1", Taken::Title},
    {"AU", Taken::Author},
    {"A1", Taken::Author},
    {"T2", Taken::Source},
    {"JO", Taken::Source},
    {"JF", Taken::Source},
    {"SP", Taken::Page},
    {"KW", Taken::Category},
    {"N1", Taken::Note},
}};

std::size_t Column(ItemField field) { return static_cast<std::size_t>(field); }

// The value may come in two parts, written one after the other. The line
// is written into room made for it at once.
void AppendLine(std::string& block, std::string_view tag, std::string_view value,
                std::string_view rest = {}) {
  assert(tag.size() == kTagLength);
  const std::size_t at = block.size();
  block.resize(at + kTagLength + kTagSeparator.size() + value.size() + rest.size() +
               kLineEnd.size());
  // The parts of fixed length copied by the compiler's own moves.
  char* p = block.data() + at;
  std::memcpy(p, tag.data(), kTagLength);
  p += kTagLength;
  std::memcpy(p, kTagSeparator.data(), kTagSeparator.size());
  p += kTagSeparator.size();
  p += value.copy(p, value.size());
  p += rest.copy(p, rest.size());
  std::memcpy(p, kLineEnd.data(), kLineEnd.size());
}

}  // namespace

void AppendRisItem(std::string& block, std::string_view item) {
  const RecordViews texts = ExportTexts(item);
  AppendLine(block, "TY", kRecordType);
  for (const FieldTag& entry : kExportTags) {
    if (entry.field == ItemField::Title || !texts[Column(entry.field)].empty()) {
      AppendLine(block, entry.tag, texts[Column(entry.field)]);
    }
    if (entry.field != ItemField::Title) continue;
    std::string_view authors = texts[Column(ItemField::Authors)];
    while (!authors.empty()) {
      const std::size_t semicolon = authors.find(';');
      std::string_view author = StrippedView(authors.substr(0, semicolon));
      if (!author.empty()) AppendLine(block, "AU", author);
      authors =
          semicolon == std::string_view::npos ? std::string_view() : authors.substr(semicolon + 1);
    }
  }
  std::string_view onLoan = texts[Column(ItemField::OnLoanTo)];
  if (!onLoan.empty()) AppendLine(block, "N1", kOnLoanPrefix, onLoan);
  AppendLine(block, "ER", "");
}

namespace {

// One line of a RIS text: its tag and value, or none when it has no tag.
struct RisLine {
  std::string_view tag;
  std::string_view value;
  std::size_t valueOffset;  // in the text
};

bool IsTagCharacter(char c, bool first) {
  return (c >= 'A' && c <= 'Z') || (!first && c >= '0' && c <= '9');
}

// "TY  - value", with the blank after the hyphen optional (a line "ER  -"
// has none); trailing blanks and a carriage return dropped.
bool ParseLine(std::string_view line, std::size_t offset, RisLine* parsed) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() < kTagLength + 3 || !IsTagCharacter(line[0], true) ||
      !IsTagCharacter(line[1], false) || line.substr(kTagLength, 3) != "  -") {
    return false;
  }
  std::size_t valueAt = kTagLength + 3;
  if (valueAt < line.size() && line[valueAt] == ' ') ++valueAt;
  parsed->tag = line.substr(0, kTagLength);
  parsed->value = line.substr(valueAt);
  parsed->valueOffset = offset + valueAt;
  return true;
}

const ReadTag* ReadTagOf(std::string_view tag) {
  for (const ReadTag& entry : kReadTags) {
    if (entry.tag == tag) return &entry;
  }
  return nullptr;
}

// The fields of one record as they are read, and where each began.
struct RisRecord {
  std::array<std::string, kRecordColumnCount> texts;
  std::array<std::size_t, kRecordColumnCount> offsets{};
  std::size_t start = 0;

  void Clear(std::size_t at) {
    for (std::string& text : texts) text.clear();
    offsets.fill(at);
    start = at;
  }
  void Join(ItemField field, std::string_view value, std::string_view joint, std::size_t offset) {
    std::string& text = texts[Column(field)];
    if (text.empty()) {
      offsets[Column(field)] = offset;
    } else {
      text.append(joint);
    }
    text.append(value);
  }
  void Take(const ReadTag& entry, std::string_view value, std::size_t offset) {
    switch (entry.taken) {
      case Taken::Title:
        if (texts[Column(ItemField::Title)].empty()) Join(ItemField::Title, value, "", offset);
        return;
      case Taken::Author:
        Join(ItemField::Authors, value, kAuthorJoint, offset);
        return;
      case Taken::Source:
        if (texts[Column(ItemField::Source)].empty()) Join(ItemField::Source, value, "", offset);
        return;
      case Taken::Page:
        if (texts[Column(ItemField::Page)].empty()) Join(ItemField::Page, value, "", offset);
        return;
      case Taken::Category:
        Join(ItemField::Category, value, kAuthorJoint, offset);
        return;
      case Taken::Note:
        if (value.starts_with(kOnLoanPrefix)) {
          Join(ItemField::OnLoanTo, value.substr(kOnLoanPrefix.size()), "",
               offset + kOnLoanPrefix.size());
        } else {
          Join(ItemField::Comment, value, kAuthorJoint, offset);
        }
        return;
    }
  }
};

}  // namespace

void ImportRis(ImportText& input, IndexBuilder& builder) {
  const std::string_view text = input.text;
  RisRecord record;
  bool inRecord = false;
  std::size_t number = 0;
  const PlaceOfText place = [&](std::size_t column, std::size_t offset) {
    return input.WhereIs(record.offsets[column] + offset);
  };
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    const std::size_t lineStart = at;
    at = end + 1;
    RisLine parsed;
    if (!ParseLine(line, lineStart, &parsed)) {
      if (StrippedView(line).empty() || line == "\r") continue;
      throw Refusal(input.WhereIs(lineStart), "not a RIS line (\"XY  - value\")");
    }
    if (parsed.tag == "TY") {
      if (inRecord)
        throw Refusal(input.WhereIs(lineStart),
                      "a record begins before the one before it ends (ER)");
      inRecord = true;
      record.Clear(lineStart);
      continue;
    }
    if (!inRecord)
      throw Refusal(input.WhereIs(lineStart), "a line outside a record (which TY begins)");
    if (parsed.tag == "ER") {
      inRecord = false;
      std::array<std::string_view, kRecordColumnCount> texts;
      for (std::size_t column = 0; column < kRecordColumnCount; ++column)
        texts[column] = record.texts[column];
      builder.Add(texts, ++number, place);
      continue;
    }
    if (const ReadTag* entry = ReadTagOf(parsed.tag)) {
      record.Take(*entry, StrippedView(parsed.value), parsed.valueOffset);
    }
  }
  if (inRecord) throw Refusal(input.WhereIs(record.start), "a record without its end (ER)");
  if (builder.Count() == 0) throw Refusal(input.path, "no record: no item to write");
}
