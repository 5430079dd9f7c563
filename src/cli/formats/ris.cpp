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
// from T2, JO or JF, the authors from AU or A1 joined by "; " (by ";"
// alone where that does not fit the field), an N1 that begins "On loan
// to: " as the borrower and the other N1 lines joined into the comment;
// other tags are passed over. It reads RIS as reference managers write it:
// a line without a tag continues the value before it, joined with one
// blank; one blank or more stand on either side of the hyphen; and text
// outside the records that is no tag line (a record number such as "1."
// or "Record #1 of 2", a byte-order mark) is passed over.
#include "cli/formats/ris.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cli/formats/csv/spreadsheet.h"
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

// The length of a line whose value comes in two parts, written one after
// the other.
std::size_t LineLength(std::string_view value, std::string_view rest) {
  return kTagLength + kTagSeparator.size() + value.size() + rest.size() + kLineEnd.size();
}

// Writes the line at p; answers where it ends.
char* WriteLine(char* p, std::string_view tag, std::string_view value, std::string_view rest) {
  assert(tag.size() == kTagLength);
  // The parts of fixed length copied by the compiler's own moves.
  std::memcpy(p, tag.data(), kTagLength);
  p += kTagLength;
  std::memcpy(p, kTagSeparator.data(), kTagSeparator.size());
  p += kTagSeparator.size();
  p += value.copy(p, value.size());
  p += rest.copy(p, rest.size());
  std::memcpy(p, kLineEnd.data(), kLineEnd.size());
  return p + kLineEnd.size();
}

// Hands line each line of the item's record in order: its tag, and its
// value in one part or two.
template <typename Line>
void ForEachRisLine(const RecordViews& texts, Line line) {
  line("TY", kRecordType, "");
  for (const FieldTag& entry : kExportTags) {
    if (entry.field == ItemField::Title || !texts[Column(entry.field)].empty()) {
      line(entry.tag, texts[Column(entry.field)], "");
    }
    if (entry.field != ItemField::Title) continue;
    std::string_view authors = texts[Column(ItemField::Authors)];
    while (!authors.empty()) {
      const std::size_t semicolon = authors.find(';');
      std::string_view author = StrippedView(authors.substr(0, semicolon));
      if (!author.empty()) line("AU", author, "");
      authors =
          semicolon == std::string_view::npos ? std::string_view() : authors.substr(semicolon + 1);
    }
  }
  std::string_view onLoan = texts[Column(ItemField::OnLoanTo)];
  if (!onLoan.empty()) line("N1", kOnLoanPrefix, onLoan);
  line("ER", "", "");
}

}  // namespace

// The record is written into room made for it at once.
void AppendRisItem(std::string& block, std::string_view item) {
  const RecordViews texts = ExportTexts(item);
  std::size_t size = 0;
  ForEachRisLine(texts, [&size](std::string_view, std::string_view value, std::string_view rest) {
    size += LineLength(value, rest);
  });
  const std::size_t at = block.size();
  block.resize(at + size);
  char* p = block.data() + at;
  ForEachRisLine(texts, [&p](std::string_view tag, std::string_view value, std::string_view rest) {
    p = WriteLine(p, tag, value, rest);
  });
  assert(p == block.data() + block.size());
}

namespace {

// One tag line of a RIS text: its tag and value.
struct RisLine {
  std::string_view tag;
  std::string_view value;
  std::size_t valueOffset;  // in the text
};

bool IsTagCharacter(char c, bool first) {
  return (c >= 'A' && c <= 'Z') || (!first && c >= '0' && c <= '9');
}

std::size_t BlanksFrom(std::string_view line, std::size_t at) {
  while (at < line.size() && line[at] == ' ') ++at;
  return at;
}

// "TY  - value": the tag, one blank or more, the hyphen, and one blank or
// more before the value (none when there is no value, as in "ER  -"; nor
// needed after the usual two blanks, as in "UR  -http://"). Any other line
// has no tag.
bool ParseTagLine(std::string_view line, std::size_t offset, RisLine* parsed) {
  if (line.size() < kTagLength + 2 || !IsTagCharacter(line[0], true) ||
      !IsTagCharacter(line[1], false) || line[kTagLength] != ' ') {
    return false;
  }
  std::size_t valueAt = kTagLength + kTagSeparator.size();
  // Most lines are written so, and need no counting of blanks.
  if (line.substr(kTagLength, kTagSeparator.size()) != kTagSeparator ||
      (valueAt < line.size() && line[valueAt] == ' ')) {
    const std::size_t hyphen = BlanksFrom(line, kTagLength);
    if (hyphen >= line.size() || line[hyphen] != '-') return false;
    valueAt = BlanksFrom(line, hyphen + 1);
    const bool usualBlanks = hyphen == kTagLength + 2;
    if (valueAt == hyphen + 1 && valueAt < line.size() && !usualBlanks) return false;
  }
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

// A field's text as its lines give it, and where each piece of it lies in
// the file, so that a message names the place of any of its characters.
class PiecedText {
 public:
  const std::string& Text() const { return text_; }
  bool Empty() const { return text_.empty(); }
  void Clear() {
    text_.clear();
    pieces_.clear();
  }
  // The value read at offset, after the joint when the text holds some.
  void Append(std::string_view value, std::size_t offset, std::string_view joint) {
    if (text_.empty()) joint = {};
    text_.append(joint);
    pieces_.push_back({text_.size(), offset, joint});
    text_.append(value);
  }
  // The same pieces with each joint "from" made "to".
  void Rejoin(std::string_view from, std::string_view to) {
    std::string joined;
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
      const std::size_t end =
          k + 1 < pieces_.size() ? pieces_[k + 1].at - pieces_[k + 1].joint.size() : text_.size();
      Piece& piece = pieces_[k];
      if (piece.joint == from) piece.joint = to;
      joined.append(piece.joint);
      const std::size_t at = joined.size();
      joined.append(text_, piece.at, end - piece.at);
      piece.at = at;
    }
    text_ = std::move(joined);
  }
  // The file's offset of the text's byte at; fallback for an empty text.
  std::size_t OffsetOf(std::size_t at, std::size_t fallback) const {
    for (auto piece = pieces_.rbegin(); piece != pieces_.rend(); ++piece) {
      if (piece->at <= at) return piece->offset + (at - piece->at);
    }
    return fallback;
  }

 private:
  struct Piece {
    std::size_t at;          // in the text
    std::size_t offset;      // in the file
    std::string_view joint;  // before it in the text
  };
  std::string text_;
  std::vector<Piece> pieces_;
};

// The characters of a UTF-8 text, which are the item's characters.
std::size_t CharacterCount(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Whether a UTF-8 text has more characters than the width; counted only
// when its bytes, of which each character takes one or more, are more.
bool LongerThan(std::size_t bytes, std::string_view utf8, std::size_t width) {
  return bytes > width && CharacterCount(utf8) > width;
}

constexpr std::string_view kTightAuthorJoint = ";";

// The fields of one record as they are read.
struct RisRecord {
  std::array<PiecedText, kRecordColumnCount> fields;
  std::size_t start = 0;
  // What a line without a tag continues: the value of the tag line before
  // it, or nothing when that tag was passed over.
  PiecedText* continued = nullptr;

  void Clear(std::size_t at) {
    for (PiecedText& field : fields) field.Clear();
    start = at;
    continued = nullptr;
  }
  // A field that only its first line with a value gives.
  PiecedText* First(ItemField field, std::string_view value, std::size_t offset) {
    PiecedText& text = fields[Column(field)];
    if (!text.Empty()) return nullptr;
    text.Append(value, offset, "");
    return &text;
  }
  PiecedText* Joined(ItemField field, std::string_view value, std::size_t offset) {
    PiecedText& text = fields[Column(field)];
    text.Append(value, offset, kAuthorJoint);
    return &text;
  }
  void Take(const ReadTag& entry, std::string_view value, std::size_t offset) {
    switch (entry.taken) {
      case Taken::Title:
        continued = First(ItemField::Title, value, offset);
        return;
      case Taken::Author:
        continued = Joined(ItemField::Authors, value, offset);
        return;
      case Taken::Source:
        continued = First(ItemField::Source, value, offset);
        return;
      case Taken::Page:
        continued = First(ItemField::Page, value, offset);
        return;
      case Taken::Category:
        continued = Joined(ItemField::Category, value, offset);
        return;
      case Taken::Note:
        if (value.starts_with(kOnLoanPrefix)) {
          PiecedText& onLoan = fields[Column(ItemField::OnLoanTo)];
          onLoan.Append(value.substr(kOnLoanPrefix.size()), offset + kOnLoanPrefix.size(), "");
          continued = &onLoan;
        } else {
          continued = Joined(ItemField::Comment, value, offset);
        }
        return;
    }
  }
  // The authors joined by "; ", or by ";" alone where that is too long for
  // the field: export splits Author(s) at each ";" and strips the names,
  // so joined by ";" alone they take no more than the field they came from.
  void FitAuthors() {
    const auto width = static_cast<std::size_t>(ColumnsOf(ItemField::Authors).width);
    PiecedText& authors = fields[Column(ItemField::Authors)];
    if (LongerThan(authors.Text().size(), authors.Text(), width)) {
      authors.Rejoin(kAuthorJoint, kTightAuthorJoint);
    }
  }
};

// A record whose authors do not fit the field even joined by ";" alone,
// and so cannot come back as one field: without --truncate only that
// record is refused, and said so.
bool AuthorsOverflow(const RisRecord& record, const IndexBuilder& builder) {
  const auto width = static_cast<std::size_t>(ColumnsOf(ItemField::Authors).width);
  const std::string& authors = record.fields[Column(ItemField::Authors)].Text();
  return !builder.Truncates() && LongerThan(authors.size(), authors, width);
}

void AddRecord(ImportText& input, RisRecord& record, std::size_t number, IndexBuilder& builder) {
  record.FitAuthors();
  const PlaceOfText place = [&](std::size_t column, std::size_t offset) {
    return input.WhereIs(record.fields[column].OffsetOf(offset, record.start));
  };
  const std::size_t authors = Column(ItemField::Authors);
  if (AuthorsOverflow(record, builder)) {
    const auto width = ColumnsOf(ItemField::Authors).width;
    builder.Note(place(authors, 0) + ": record " + std::to_string(number) + ", " +
                 std::string(kRecordColumnNames[authors]) + ": " +
                 std::to_string(CharacterCount(record.fields[authors].Text())) +
                 " characters joined by \";\", more than the " + std::to_string(width) +
                 " the field holds: the record is left out");
    return;
  }
  RecordViews texts;
  for (std::size_t column = 0; column < kRecordColumnCount; ++column)
    texts[column] = record.fields[column].Text();
  builder.Add(texts, number, place);
}

// A line outside the records without its byte-order mark, which a file
// made of several exports may hold before each.
std::string_view WithoutMark(std::string_view line) {
  return line.starts_with(kByteOrderMark) ? line.substr(kByteOrderMark.size()) : line;
}

}  // namespace

void ImportRis(ImportText& input, IndexBuilder& builder) {
  const std::string_view text = input.text;
  RisRecord record;
  bool inRecord = false;
  std::size_t number = 0;
  std::size_t firstText = std::string_view::npos;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::size_t lineStart = at;
    at = end + 1;
    if (!inRecord) {
      const std::string_view bare = WithoutMark(line);
      lineStart += line.size() - bare.size();
      line = bare;
    }
    RisLine parsed;
    if (!ParseTagLine(line, lineStart, &parsed)) {
      const bool blank = line.find_first_not_of(" \t") == std::string_view::npos;
      if (!blank && firstText == std::string_view::npos) firstText = lineStart;
      // A value continued; outside a record, a record number and the like.
      if (inRecord && !blank && record.continued != nullptr) {
        const std::size_t indent = line.find_first_not_of(' ');
        record.continued->Append(StrippedView(line), lineStart + indent, " ");
      }
      continue;
    }
    if (firstText == std::string_view::npos) firstText = lineStart;
    if (parsed.tag == "TY") {
      if (inRecord)
        throw Refusal(input.WhereIs(lineStart),
                      "a record begins before the one before it ends (ER)");
      inRecord = true;
      record.Clear(lineStart);
      continue;
    }
    if (!inRecord)
      throw Refusal(input.WhereIs(lineStart), "a tag line outside a record (which TY begins)");
    if (parsed.tag == "ER") {
      inRecord = false;
      AddRecord(input, record, ++number, builder);
      continue;
    }
    const ReadTag* entry = ReadTagOf(parsed.tag);
    record.continued = nullptr;
    if (entry != nullptr) record.Take(*entry, StrippedView(parsed.value), parsed.valueOffset);
  }
  if (inRecord) throw Refusal(input.WhereIs(record.start), "a record without its end (ER)");
  if (number == 0 && firstText != std::string_view::npos) {
    throw Refusal(input.WhereIs(firstText), "not RIS: no line \"TY  - type\" begins a record");
  }
  if (builder.Count() == 0) throw Refusal(input.path, "no record: no item to write");
}
