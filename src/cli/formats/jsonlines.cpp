// JSON Lines for scripts and jq: one object a line,
//   {"title":"...","authors":"...",...,"on_loan":"...","deleted":false}
// the keys the CSV's column names, each field as the item holds it but for
// the blanks at its end (which are the item's padding), so that any index
// comes back from its lines byte for byte (but for an item without a
// title, which no import takes). Reading takes the keys in any order and
// letter case, only "title" needed; strings may hold any JSON escape,
// "deleted" is true or false.
#include "cli/formats/jsonlines.h"

#include <array>
#include <string>

#include "cli/bytescan.h"
#include "cli/fieldnames.h"
#include "cli/record.h"
#include "cli/refusal.h"

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
// The longest a byte is written: \u00XX.
constexpr std::size_t kLongestEscape = 6;
constexpr std::string_view kLineEnd = "}\n";

// Writes the byte as a JSON string escapes it at p; answers where it ends.
char* WriteEscape(char* p, char c) {
  *p++ = '\\';
  if (c == '"' || c == '\\') {
    *p++ = c;
    return p;
  }
  const auto code = static_cast<unsigned char>(c);
  *p++ = 'u';
  *p++ = '0';
  *p++ = '0';
  *p++ = kHexDigits[code >> 4];
  *p++ = kHexDigits[code & 0xF];
  return p;
}

// Writes the text in quotes at p, each run of bytes that need no escape
// copied whole, its first byte to escape at first (the text's size for
// none); answers where it ends.
char* WriteJsonString(char* p, std::string_view text, std::size_t first) {
  *p++ = '"';
  for (std::size_t at = 0, escaped = first;; escaped = FirstJsonEscape(text, at)) {
    p += text.copy(p, escaped - at, at);
    if (escaped == text.size()) break;
    p = WriteEscape(p, text[escaped]);
    at = escaped + 1;
  }
  *p++ = '"';
  return p;
}

// The most the text takes written, its first byte to escape at first: the
// bytes before it as they stand, each from it on at its longest, and the
// quotes. Room for it is made at once.
std::size_t MostWritten(std::string_view text, std::size_t first) {
  return first + kLongestEscape * (text.size() - first) + 2;
}

void AppendJsonString(std::string& block, std::string_view text) {
  const std::size_t first = FirstJsonEscape(text, 0);
  const std::size_t at = block.size();
  block.resize(at + MostWritten(text, first));
  char* const end = WriteJsonString(block.data() + at, text, first);
  block.resize(static_cast<std::size_t>(end - block.data()));
}

// What goes before each column's value: "{"title":", ","authors":" and so
// on, made once.
const std::array<std::string, kRecordColumnCount>& MemberStarts() {
  static const std::array<std::string, kRecordColumnCount> starts = [] {
    std::array<std::string, kRecordColumnCount> made;
    for (std::size_t column = 0; column < kRecordColumnCount; ++column) {
      made[column] = column == 0 ? "{" : ",";
      AppendJsonString(made[column], kRecordColumnNames[column]);
      made[column] += ':';
    }
    return made;
  }();
  return starts;
}

}  // namespace

// The line is written into room made for it at once.
void AppendJsonLine(std::string& block, std::string_view item) {
  const RecordViews texts = ExactTexts(item);
  const std::array<std::string, kRecordColumnCount>& starts = MemberStarts();
  const std::string_view deleted = texts[kDeletedColumn] == "1" ? "true" : "false";
  std::array<std::size_t, kDeletedColumn> firstEscapes;
  std::size_t most = starts[kDeletedColumn].size() + deleted.size() + kLineEnd.size();
  for (std::size_t column = 0; column < kDeletedColumn; ++column) {
    firstEscapes[column] = FirstJsonEscape(texts[column], 0);
    most += starts[column].size() + MostWritten(texts[column], firstEscapes[column]);
  }
  const std::size_t at = block.size();
  block.resize(at + most);
  char* p = block.data() + at;
  auto put = [&p](std::string_view text) { p += text.copy(p, text.size()); };
  for (std::size_t column = 0; column < kDeletedColumn; ++column) {
    put(starts[column]);
    p = WriteJsonString(p, texts[column], firstEscapes[column]);
  }
  put(starts[kDeletedColumn]);
  put(deleted);
  put(kLineEnd);
  block.resize(static_cast<std::size_t>(p - block.data()));
}

namespace {

// A syntax error at an offset of the line's text.
struct JsonError {
  std::string what;
  std::size_t offset;
};

// Reads one object of one line: string keys, and string, true, false or
// number values; nothing else.
class JsonLineReader {
 public:
  JsonLineReader(std::string_view line, std::size_t lineOffset) : line_(line), base_(lineOffset) {}

  // Each key is read into keyRoom where it holds an escape.
  template <typename Member>
  void Object(std::string& keyRoom, Member member) {
    Blanks();
    Expect('{');
    Blanks();
    if (Peek() == '}') {
      ++pos_;
    } else {
      for (;;) {
        Blanks();
        const std::size_t keyAt = pos_;
        const std::string_view key = String(keyRoom);
        Blanks();
        Expect(':');
        Blanks();
        member(key, keyAt, *this);
        Blanks();
        if (Peek() == ',') {
          ++pos_;
          continue;
        }
        Expect('}');
        break;
      }
    }
    Blanks();
    if (pos_ != line_.size()) Fail("text after the object");
  }

  bool AtString() const { return Peek() == '"'; }

  // The string at hand: a view of the line where it holds no escape (most
  // do), else its text unescaped into room. Each run up to the next quote,
  // backslash or control code is found a word at a time.
  std::string_view String(std::string& room) {
    Expect('"');
    const std::size_t begin = pos_;
    std::size_t stop = FirstJsonEscape(line_, pos_);
    if (stop < line_.size() && line_[stop] == '"') {
      pos_ = stop + 1;
      return line_.substr(begin, stop - begin);
    }
    room.clear();
    for (;;) {
      room.append(line_.substr(pos_, stop - pos_));
      pos_ = stop;
      if (pos_ >= line_.size()) Fail("a string without its closing quote");
      const char c = line_[pos_++];
      if (c == '"') return room;
      if (static_cast<unsigned char>(c) < 0x20) Fail("a control character in a string");
      Escape(room);
      stop = FirstJsonEscape(line_, pos_);
    }
  }

  // A bare word or number: true, false, 0, 1 and the like.
  std::string_view Word() {
    const std::size_t begin = pos_;
    while (pos_ < line_.size() && line_[pos_] != ',' && line_[pos_] != '}' && line_[pos_] != ' ' &&
           line_[pos_] != '\t') {
      ++pos_;
    }
    if (pos_ == begin) Fail("a value is missing");
    return line_.substr(begin, pos_ - begin);
  }

  std::size_t Offset(std::size_t pos) const { return base_ + pos; }
  std::size_t Pos() const { return pos_; }
  [[noreturn]] void Fail(const std::string& what) const { throw JsonError{what, base_ + pos_}; }

 private:
  char Peek() const { return pos_ < line_.size() ? line_[pos_] : '\0'; }
  void Blanks() {
    while (pos_ < line_.size() &&
           (line_[pos_] == ' ' || line_[pos_] == '\t' || line_[pos_] == '\r'))
      ++pos_;
  }
  void Expect(char c) {
    if (Peek() != c) Fail(std::string("\"") + c + "\" expected");
    ++pos_;
  }
  unsigned Hex4() {
    if (pos_ + 4 > line_.size()) Fail("a \\u escape without its four hexadecimal digits");
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = line_[pos_++];
      const char* digit =
          std::char_traits<char>::find(kHexDigits, 16, c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
      if (digit == nullptr) Fail("a \\u escape without its four hexadecimal digits");
      value = value << 4 | static_cast<unsigned>(digit - kHexDigits);
    }
    return value;
  }
  void Escape(std::string& text) {
    if (pos_ >= line_.size()) Fail("a string without its closing quote");
    const char c = line_[pos_++];
    switch (c) {
      case '"':
      case '\\':
      case '/':
        text += c;
        return;
      case 'b':
        text += '\b';
        return;
      case 'f':
        text += '\f';
        return;
      case 'n':
        text += '\n';
        return;
      case 'r':
        text += '\r';
        return;
      case 't':
        text += '\t';
        return;
      case 'u':
        break;
      default:
        --pos_;
        Fail("an unknown escape");
    }
    char32_t code = Hex4();
    if (code >= 0xD800 && code <= 0xDBFF && line_.substr(pos_, 2) == "\\u") {
      pos_ += 2;
      const unsigned low = Hex4();
      if (low < 0xDC00 || low > 0xDFFF) Fail("a lone surrogate in a \\u escape");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      Fail("a lone surrogate in a \\u escape");
    }
    AppendUtf8(text, code);
  }
  static void AppendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
      text += static_cast<char>(code);
    } else if (code < 0x800) {
      text += static_cast<char>(0xC0 | (code >> 6));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      text += static_cast<char>(0xE0 | (code >> 12));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (code >> 18));
      text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::string_view line_;
  std::size_t base_;
  std::size_t pos_ = 0;
};

// The column the key names; kRecordColumnCount for none. Export writes
// the keys as they are named, in column order, so the name of the column
// after the last one read is tried first, byte for byte, before the
// search that allows any order, letter case and blanks.
std::size_t KeyColumn(std::string_view key, std::size_t next) {
  if (next < kRecordColumnCount && key == kRecordColumnNames[next]) return next;
  const FieldName* field = FieldNamed(key, kRecordColumn);
  return field == nullptr ? kRecordColumnCount : field->column;
}

// The deleted column of the value at hand, which is true or false.
std::string_view DeletedText(JsonLineReader& reader) {
  const std::size_t valueAt = reader.Pos();
  const std::string_view word = reader.AtString() ? std::string_view() : reader.Word();
  if (word == "true") return "1";
  if (word == "false") return "0";
  throw JsonError{"deleted is true or false", reader.Offset(valueAt)};
}

}  // namespace

void ImportJsonLines(ImportText& input, IndexBuilder& builder) {
  const std::string_view text = input.text;
  // Each value a view of the text read, or of its room where it holds an
  // escape.
  RecordViews values;
  std::array<std::string, kRecordColumnCount> unescaped;
  std::string keyRoom;
  std::array<std::size_t, kRecordColumnCount> offsets{};
  std::array<bool, kRecordColumnCount> given{};
  const PlaceOfText place = [&](std::size_t column, std::size_t) {
    return input.WhereIs(offsets[column]);
  };
  std::size_t lineNumber = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    const std::size_t lineStart = at;
    at = end + 1;
    ++lineNumber;
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    values.fill({});
    offsets.fill(lineStart);
    given.fill(false);
    try {
      JsonLineReader reader(line, lineStart);
      std::size_t next = 0;
      reader.Object(keyRoom, [&](std::string_view key, std::size_t keyAt, JsonLineReader& r) {
        const std::size_t column = KeyColumn(key, next);
        if (column == kRecordColumnCount) {
          throw JsonError{"unknown key \"" + ShownAsUtf8(key) + "\"; the keys are " +
                              FieldNameList(kRecordColumn, ", ", " and "),
                          r.Offset(keyAt)};
        }
        if (given[column])
          throw JsonError{"key \"" + ShownAsUtf8(key) + "\" twice", r.Offset(keyAt)};
        given[column] = true;
        next = column + 1;
        offsets[column] = r.Offset(r.Pos());
        if (column == kDeletedColumn) {
          values[column] = DeletedText(r);
        } else {
          if (!r.AtString()) r.Fail("a string expected");
          values[column] = r.String(unescaped[column]);
        }
      });
    } catch (const JsonError& error) {
      throw Refusal(input.WhereIs(error.offset),
                    "line " + std::to_string(lineNumber) + ": " + error.what);
    }
    if (!given[0]) {
      throw Refusal(input.WhereIs(lineStart),
                    "line " + std::to_string(lineNumber) + " has no \"title\"");
    }
    builder.Add(values, lineNumber, place);
  }
  if (builder.Count() == 0) throw Refusal(input.path, "no line: no item to write");
}
