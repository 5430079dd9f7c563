// The sheets read as their formats define them: the zip by libzip, the
// XML by libxml2's tree, the cells by the elements and attributes of each
// format, whatever program wrote them.
#include "sheet_cells.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <cstdlib>
#include <memory>

#include "store/store.h"

namespace sheet_cells {

namespace {

// Elements are matched by these names and not by their prefixes, which each writing program may
// choose for itself. They are compared letter for letter.
constexpr const char* kOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr const char* kTableNs = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr const char* kTextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr const char* kSheetNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// This one qualifies the id attribute of a sheet in the workbook; the next is that of the elements
// in the .rels entry the id points into.
constexpr const char* kRelationsNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelationsNs =
    "http://schemas.openxmlformats.org/package/2006/relationships";
// More repeated cells than a row of ours has are a spreadsheet's filling
// of the row to its end.
constexpr long kMostRepeated = 64;

// Discarding closes the archive without writing anything back, which is all that a read-only one
// needs.
struct DiscardArchive {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, DiscardArchive>;

// The archive reads straight from the caller's bytes, which are not copied, so file must outlive
// what is returned. A failure is recorded here and gives a null pointer that callers must test
// for.
Archive Open(std::string_view file) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(file.data(), file.size(), 0, &error);
  zip_t* archive = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (archive == nullptr) {
    ADD_FAILURE() << "not a zip archive: " << zip_error_strerror(&error);
    // An opened archive owns its source and frees it when discarded; only after a failed opening
    // is the source still ours to free.
    if (source != nullptr) zip_source_free(source);
  }
  // Finished last, because the message above is taken from it.
  zip_error_fini(&error);
  return Archive(archive);
}

// A missing entry is an answer here and no test failure, unlike in ZipEntry, so an optional entry
// can be asked for first.
bool HasEntry(std::string_view file, const std::string& name) {
  Archive archive = Open(file);
  return archive != nullptr && zip_name_locate(archive.get(), name.c_str(), 0) >= 0;
}

// The nodes belong to the document, so an xmlNode pointer is good only as long as its Document is
// held.
struct FreeDocument {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using Document = std::unique_ptr<xmlDoc, FreeDocument>;

// The tree keeps its own copies of the texts, so a temporary string may be passed. XML_PARSE_NONET
// keeps the parser from fetching anything over the network.
Document Parsed(const std::string& xml) {
  Document document(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "entry.xml", nullptr,
                                  XML_PARSE_NONET));
  if (document == nullptr) ADD_FAILURE() << "not XML:\n" << xml.substr(0, 400);
  return document;
}

bool Is(const xmlNode* node, const char* ns, const char* name) {
  return node->type == XML_ELEMENT_NODE && node->ns != nullptr &&
         xmlStrEqual(node->ns->href, BAD_CAST ns) && xmlStrEqual(node->name, BAD_CAST name);
}

// The attribute's value; whether it is there.
bool Attribute(xmlNode* node, const char* ns, const char* name, std::string* value) {
  // An attribute without a prefix is in no namespace, not in that of its element, so it has to be
  // asked for by the other function.
  xmlChar* found = ns != nullptr ? xmlGetNsProp(node, BAD_CAST name, BAD_CAST ns)
                                 : xmlGetNoNsProp(node, BAD_CAST name);
  // The value is left as it was when the attribute is missing; XlsxCell relies on this for its
  // default type.
  if (found == nullptr) return false;
  *value = reinterpret_cast<const char*>(found);
  // libxml2 returns a copy that the caller has to free.
  xmlFree(found);
  return true;
}

// Searches depth first, so the result is the first match in document order at any depth. The node
// itself is not tested.
xmlNode* FirstBelow(xmlNode* node, const char* ns, const char* name) {
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (Is(child, ns, name)) return child;
    if (xmlNode* found = FirstBelow(child, ns, name)) return found;
  }
  return nullptr;
}

// Every text below the node, the texts of xlsx's phonetic runs left out.
std::string TextBelow(xmlNode* node) {
  std::string text;
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      // CDATA counts as text like any other, since a program may write its strings either way.
      text += reinterpret_cast<const char*>(child->content);
    } else if (child->type == XML_ELEMENT_NODE && !Is(child, kSheetNs, "rPh")) {
      text += TextBelow(child);
    }
  }
  return text;
}

// A paragraph of ods: its texts, a blank for each space text:s stands for,
// a tab for text:tab, a line feed for text:line-break. Its own spaces as
// the format reads them: a run of them one blank, none at the
// paragraph's start or end. (The format reads a tab so too; Calc keeps
// it, and so does this reading.)
struct Paragraph {
  std::string text;
  // Kept from one call to the next, so that a run of spaces divided between two spans still gives
  // one blank: "a " and then " b" read as "a b".
  bool spaceLast = false;  // the text ends in a space of its own

  void Literal(const char* content) {
    for (const char* c = content; *c != '\0'; ++c) {
      if (*c == ' ' && (text.empty() || spaceLast)) continue;
      text += *c;
      spaceLast = *c == ' ';
    }
  }
  void Marked(const std::string& what) {
    text += what;
    // Blanks from text:s are meant as they are: with the flag cleared, Text() does not drop one at
    // the end, and a literal space after them is kept.
    spaceLast = false;
  }
  void Read(xmlNode* node) {
    for (xmlNode* child = node->children; child != nullptr; child = child->next) {
      std::string count;
      if (child->type == XML_TEXT_NODE) {
        Literal(reinterpret_cast<const char*>(child->content));
      } else if (Is(child, kTextNs, "s")) {
        // Without a count the element stands for one blank; with text:c="3" it stands for three.
        Marked(std::string(Attribute(child, kTextNs, "c", &count) ? std::stoul(count) : 1, ' '));
      } else if (Is(child, kTextNs, "tab")) {
        Marked("\t");
      } else if (Is(child, kTextNs, "line-break")) {
        Marked("\n");
      } else if (child->type == XML_ELEMENT_NODE) {
        // Spans and other elements inside are read into the same paragraph, so the rule for spaces
        // runs on across their borders.
        Read(child);
      }
    }
  }
  // Literal never lets two spaces of its own follow each other, so taking off one character is
  // enough: "a  b " was gathered as "a b " and is given as "a b".
  std::string Text() const { return spaceLast ? text.substr(0, text.size() - 1) : text; }
};

std::string ParagraphText(xmlNode* node) {
  Paragraph paragraph;
  paragraph.Read(node);
  return paragraph.Text();
}

Cell OdsCell(xmlNode* node) {
  Cell cell;
  std::string formula;
  // A formula is looked for first because such a cell also carries the type of its result, which
  // would hide that it is a formula.
  if (Attribute(node, kTableNs, "formula", &formula)) {
    cell.kind = "formula";
  } else if (!Attribute(node, kOfficeNs, "value-type", &cell.kind)) {
    cell.kind = "empty";
  }
  bool first = true;
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (!Is(child, kTextNs, "p")) continue;
    // A flag and not an empty text decides about the line feed, so an empty first paragraph still
    // counts: "" and "b" give "\nb".
    if (!first) cell.text += '\n';
    cell.text += ParagraphText(child);
    first = false;
  }
  return cell;
}

// The rows of a table, those in its groups of rows too.
void OdsRowsBelow(xmlNode* node, std::vector<Row>* rows) {
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (!Is(child, kTableNs, "table-row")) {
      if (child->type == XML_ELEMENT_NODE && child->ns != nullptr &&
          xmlStrEqual(child->ns->href, BAD_CAST kTableNs)) {
        // Groups and header rows are elements of the table namespace that hold rows in turn; going
        // into them where they stand keeps the rows in order.
        OdsRowsBelow(child, rows);
      }
      continue;
    }
    Row row;
    for (xmlNode* cell = child->children; cell != nullptr; cell = cell->next) {
      // A cell covered by a merged one still takes up its column; leaving it out would move the
      // cells after it to the left.
      if (!Is(cell, kTableNs, "table-cell") && !Is(cell, kTableNs, "covered-table-cell")) continue;
      std::string repeated;
      // A filling cell repeated 1000 times is added 64 times, which keeps the rows small.
      const long times = Attribute(cell, kTableNs, "number-columns-repeated", &repeated)
                             ? std::min(std::stol(repeated), kMostRepeated)
                             : 1;
      row.insert(row.end(), static_cast<std::size_t>(times), OdsCell(cell));
    }
    rows->push_back(row);
  }
}

// "B7" as a column from 0.
std::size_t ColumnOf(const std::string& reference) {
  std::size_t column = 0;
  for (char c : reference) {
    if (c < 'A' || c > 'Z') break;
    // The letters are digits from 1 to 26: for "AA3", 1 and then 1 * 26 + 1 = 27, from which the
    // return takes one to give column 26. The row's digits end the loop.
    column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
  }
  EXPECT_GT(column, 0u) << "a cell named " << reference;
  return column - 1;
}

// The path in the archive of the workbook's first sheet, by the
// workbook's relationships.
std::string FirstSheetPath(std::string_view file) {
  Document workbook = Parsed(ZipEntry(file, "xl/workbook.xml"));
  Document relations = Parsed(ZipEntry(file, "xl/_rels/workbook.xml.rels"));
  if (workbook == nullptr || relations == nullptr) return {};
  xmlNode* sheet = FirstBelow(xmlDocGetRootElement(workbook.get()), kSheetNs, "sheet");
  std::string id;
  if (sheet == nullptr || !Attribute(sheet, kRelationsNs, "id", &id)) {
    ADD_FAILURE() << "a workbook without a sheet";
    return {};
  }
  for (xmlNode* relation = xmlDocGetRootElement(relations.get())->children; relation != nullptr;
       relation = relation->next) {
    std::string relationId;
    std::string target;
    if (Is(relation, kPackageRelationsNs, "Relationship") &&
        Attribute(relation, nullptr, "Id", &relationId) && relationId == id &&
        Attribute(relation, nullptr, "Target", &target)) {
      // A target with a slash in front starts from the root of the archive, others from the
      // workbook's folder: "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" both give
      // "xl/worksheets/sheet1.xml".
      return target.starts_with('/') ? target.substr(1) : "xl/" + target;
    }
  }
  ADD_FAILURE() << "no relationship " << id;
  return {};
}

std::vector<std::string> SharedStrings(std::string_view file) {
  std::vector<std::string> strings;
  // A workbook may lack this entry, for instance when its strings are all inline, so its absence
  // gives an empty list.
  if (!HasEntry(file, "xl/sharedStrings.xml")) return strings;
  Document shared = Parsed(ZipEntry(file, "xl/sharedStrings.xml"));
  if (shared == nullptr) return strings;
  for (xmlNode* item = xmlDocGetRootElement(shared.get())->children; item != nullptr;
       item = item->next) {
    // Cells refer to these by position, so an empty string must be pushed as well or the later
    // ones would shift.
    if (Is(item, kSheetNs, "si")) strings.push_back(TextBelow(item));
  }
  return strings;
}

Cell XlsxCell(xmlNode* node, const std::vector<std::string>& shared) {
  Cell cell;
  // A cell that names no type holds a number.
  std::string type = "n";
  Attribute(node, nullptr, "t", &type);
  xmlNode* value = nullptr;
  xmlNode* inlineText = nullptr;
  bool formula = false;
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (Is(child, kSheetNs, "v")) value = child;
    if (Is(child, kSheetNs, "is")) inlineText = child;
    if (Is(child, kSheetNs, "f")) formula = true;
  }
  // Tested before the type, since a formula's cell can hold its last result as well; the text is
  // left empty.
  if (formula) {
    cell.kind = "formula";
  } else if (type == "inlineStr") {
    cell.kind = "string";
    if (inlineText != nullptr) cell.text = TextBelow(inlineText);
  } else if (type == "s" && value != nullptr) {
    cell.kind = "string";
    // The value of such a cell is no text but the index, from 0, of one in the shared strings.
    const std::size_t index = std::stoul(TextBelow(value));
    EXPECT_LT(index, shared.size()) << "a shared string that is not there";
    // EXPECT_LT records a failure and goes on, so the index has to be tested again before it is
    // used.
    if (index < shared.size()) cell.text = shared[index];
  } else if (value == nullptr) {
    cell.kind = "empty";
  } else {
    // Other types keep the format's own name as their kind, such as "b" for a truth value, so a
    // test can tell them from strings.
    cell.kind = type;
    cell.text = TextBelow(value);
  }
  return cell;
}

}  // namespace

// Texts that a spreadsheet could take for something else if they were not stored as text: dates,
// fractions, percentages, formulas, numbers with leading zeros, truth values and error names.
// Others hold tabs, runs of blanks and letters outside ASCII, and a plain item stands last.
std::vector<std::string> AwkwardItems() {
  const std::string mark(1, static_cast<char>(kDeletedMark));
  return {
      ComposeItem("3/24", "1e3", "00123", "12.50", "0131", "=1+1", "-2"),
      ComposeItem("50%", "@x", "+1", "=SUM(A1:A2)", "-2", "2027-01-03", "TRUE"),
      ComposeItem("Caf\xE9 na\xEFve \x80 5", "M\xFCller; \xC5berg", "", "1/2", "", "12:30", "1,5"),
      ComposeItem(mark + " Deleted  with  blanks", "a\tb", "0x1F", "  spaced", "1e3",
                  "'quoted' \"double\"", "#N/A"),
      ComposeItem("Plain", "", "", "", "", "", ""),
  };
}

std::string ZipEntry(std::string_view file, const std::string& name) {
  Archive archive = Open(file);
  if (archive == nullptr) return {};
  zip_stat_t stat;
  // The entry is opened only if it was found, and the size used below is set only then.
  zip_file_t* entry = zip_stat(archive.get(), name.c_str(), 0, &stat) == 0
                          ? zip_fopen(archive.get(), name.c_str(), 0)
                          : nullptr;
  if (entry == nullptr) {
    ADD_FAILURE() << "no entry " << name << " in the archive";
    return {};
  }
  // The size is that of the unpacked bytes, so a single read should fill the string; a short or
  // failed read shows in the count.
  std::string bytes(stat.size, '\0');
  EXPECT_EQ(zip_fread(entry, bytes.data(), bytes.size()), static_cast<zip_int64_t>(stat.size));
  zip_fclose(entry);
  return bytes;
}

// The names come in the order of the archive, so a test can also check which entry stands first.
std::vector<std::string> ZipNames(std::string_view file) {
  std::vector<std::string> names;
  Archive archive = Open(file);
  if (archive == nullptr) return names;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    names.push_back(zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0));
  }
  return names;
}

// False for a compressed entry and a missing one alike, without recording a failure for either.
bool ZipEntryStored(std::string_view file, const std::string& name) {
  Archive archive = Open(file);
  zip_stat_t stat;
  return archive != nullptr && zip_stat(archive.get(), name.c_str(), 0, &stat) == 0 &&
         stat.comp_method == ZIP_CM_STORE;
}

std::vector<Row> OdsRows(std::string_view file) {
  std::vector<Row> rows;
  Document content = Parsed(ZipEntry(file, "content.xml"));
  if (content == nullptr) return rows;
  // Only the first table of the document is read.
  xmlNode* table = FirstBelow(xmlDocGetRootElement(content.get()), kTableNs, "table");
  if (table == nullptr) {
    ADD_FAILURE() << "no table in content.xml";
    return rows;
  }
  OdsRowsBelow(table, &rows);
  return rows;
}

std::vector<Row> XlsxRows(std::string_view file) {
  std::vector<Row> rows;
  const std::string path = FirstSheetPath(file);
  // FirstSheetPath has already recorded why there is no path.
  if (path.empty()) return rows;
  const std::vector<std::string> shared = SharedStrings(file);
  Document sheet = Parsed(ZipEntry(file, path));
  if (sheet == nullptr) return rows;
  xmlNode* data = FirstBelow(xmlDocGetRootElement(sheet.get()), kSheetNs, "sheetData");
  if (data == nullptr) {
    ADD_FAILURE() << "no sheetData in " << path;
    return rows;
  }
  for (xmlNode* row = data->children; row != nullptr; row = row->next) {
    if (!Is(row, kSheetNs, "row")) continue;
    std::string number;
    // Rows are numbered from 1 and may skip: after two rows, one with r="5" goes to index 4 and
    // leaves two empty rows between. A row without a number follows the last.
    const std::size_t at =
        Attribute(row, nullptr, "r", &number) ? std::stoul(number) - 1 : rows.size();
    if (rows.size() <= at) rows.resize(at + 1);
    for (xmlNode* cell = row->children; cell != nullptr; cell = cell->next) {
      if (!Is(cell, kSheetNs, "c")) continue;
      std::string reference;
      const std::size_t column =
          Attribute(cell, nullptr, "r", &reference) ? ColumnOf(reference) : rows[at].size();
      // Columns left out are filled with cells of kind "empty", the kind OdsCell gives such a
      // cell, so rows of both formats can be compared alike.
      if (rows[at].size() <= column) rows[at].resize(column + 1, Cell{"empty", ""});
      rows[at][column] = XlsxCell(cell, shared);
    }
  }
  return rows;
}

}  // namespace sheet_cells
