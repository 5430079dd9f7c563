// The benchmark's ods and xlsx files.
#include "sheet_files.h"

#include <libxml/xmlwriter.h>
#include <zip.h>

#include <string_view>
#include <tuple>
#include <utility>

namespace {

// libxml2 takes its text as unsigned xmlChar. The cast changes only the pointer's type, so the
// bytes must already be UTF-8.
const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// An XML document written into memory by write(writer).
template <typename Write>
std::string Xml(Write write) {
  xmlBufferPtr buffer = xmlBufferCreate();
  xmlTextWriterPtr writer = xmlNewTextWriterMemory(buffer, 0);
  xmlTextWriterStartDocument(writer, nullptr, "UTF-8", nullptr);
  write(writer);
  xmlTextWriterEndDocument(writer);
  // Freed before the buffer is read, so that anything the writer still holds reaches the buffer.
  // The buffer is not freed with it and has its own call below.
  xmlFreeTextWriter(writer);
  std::string xml(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                  static_cast<std::size_t>(xmlBufferLength(buffer)));
  xmlBufferFree(buffer);
  return xml;
}

// Start tag, text and end tag in one call. The writer escapes characters such as & and <, so cells
// are passed as they are.
void Element(xmlTextWriterPtr writer, const char* name, const std::string& text) {
  xmlTextWriterWriteElement(writer, X(name), X(text.c_str()));
}

// Works only while the start tag is still open: after the element's start and before any text or
// child.
void Attribute(xmlTextWriterPtr writer, const char* name, const char* value) {
  xmlTextWriterWriteAttribute(writer, X(name), X(value));
}

// The entries, each (name, bytes), zipped into a new file at path.
bool WriteZip(const std::string& path,
              const std::vector<std::pair<std::string, std::string>>& entries) {
  // An archive already at path counts as empty, so none of its old entries survive. The file
  // itself is written by zip_close.
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  if (archive == nullptr) return false;
  for (const auto& [name, bytes] : entries) {
    // The last 0 leaves the bytes with the caller. libzip reads them only in zip_close, so entries
    // must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (source == nullptr || zip_file_add(archive, name.c_str(), source, 0) < 0) {
      zip_discard(archive);
      return false;
    }
  }
  // Compressing and writing happen here, so a full disk or an unwritable folder shows up in this
  // result and not in the calls above.
  return zip_close(archive) == 0;
}

}  // namespace

bool WriteOdsFile(const std::string& path, const SheetRows& rows) {
  const std::string content = Xml([&](xmlTextWriterPtr w) {
    xmlTextWriterStartElement(w, X("office:document-content"));
    Attribute(w, "xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    Attribute(w, "xmlns:table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    Attribute(w, "xmlns:text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    Attribute(w, "office:version", "1.3");
    xmlTextWriterStartElement(w, X("office:body"));
    xmlTextWriterStartElement(w, X("office:spreadsheet"));
    xmlTextWriterStartElement(w, X("table:table"));
    Attribute(w, "table:name", "Items");
    // Each text stands in its own cell, with no table of strings beside it. An empty cell still
    // gets its elements, which keeps later cells in their columns.
    for (const std::vector<std::string>& row : rows) {
      xmlTextWriterStartElement(w, X("table:table-row"));
      for (const std::string& cell : row) {
        xmlTextWriterStartElement(w, X("table:table-cell"));
        Attribute(w, "office:value-type", "string");
        Element(w, "text:p", cell);
        xmlTextWriterEndElement(w);
      }
      xmlTextWriterEndElement(w);
    }
    xmlTextWriterEndElement(w);
    xmlTextWriterEndElement(w);
    xmlTextWriterEndElement(w);
    xmlTextWriterEndElement(w);
  });
  // Entries keep the order of this list, which puts the mimetype first, where OpenDocument
  // packages have it.
  return WriteZip(path, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                         {"content.xml", content}});
}

bool WriteXlsxFile(const std::string& path, const SheetRows& rows) {
  constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  constexpr const char* kRelationships =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  // The number of the next cell's text among the shared strings. Both walks below go row by row
  // and cell by cell, so the orders must stay alike. Equal texts are not merged: rows {a, b} and
  // {a} give three strings, and the cells refer to 0, 1 and 2.
  std::size_t count = 0;
  const std::string strings = Xml([&](xmlTextWriterPtr w) {
    xmlTextWriterStartElement(w, X("sst"));
    Attribute(w, "xmlns", kMain);
    for (const std::vector<std::string>& row : rows) {
      for (const std::string& cell : row) {
        xmlTextWriterStartElement(w, X("si"));
        Element(w, "t", cell);
        xmlTextWriterEndElement(w);
      }
    }
    xmlTextWriterEndElement(w);
  });
  const std::string sheet = Xml([&](xmlTextWriterPtr w) {
    xmlTextWriterStartElement(w, X("worksheet"));
    Attribute(w, "xmlns", kMain);
    xmlTextWriterStartElement(w, X("sheetData"));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      xmlTextWriterStartElement(w, X("row"));
      Attribute(w, "r", std::to_string(r + 1).c_str());
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        xmlTextWriterStartElement(w, X("c"));
        // Rows count from 1 in the sheet but from 0 here: r = 1 and c = 2 give "C2".
        const std::string reference =
            std::string(1, static_cast<char>('A' + c)) + std::to_string(r + 1);
        Attribute(w, "r", reference.c_str());
        // Type "s" makes the value below an index into the shared strings; without it the index
        // would be read as the cell's number.
        Attribute(w, "t", "s");
        Element(w, "v", std::to_string(count++));
        xmlTextWriterEndElement(w);
      }
      xmlTextWriterEndElement(w);
    }
    xmlTextWriterEndElement(w);
    xmlTextWriterEndElement(w);
  });
  const std::string workbook = Xml([&](xmlTextWriterPtr w) {
    xmlTextWriterStartElement(w, X("workbook"));
    Attribute(w, "xmlns", kMain);
    Attribute(w, "xmlns:r", kRelationships);
    xmlTextWriterStartElement(w, X("sheets"));
    xmlTextWriterStartElement(w, X("sheet"));
    Attribute(w, "name", "Items");
    Attribute(w, "sheetId", "1");
    // The sheet is found through this id, which must match the worksheet's Id in the relationships
    // below.
    Attribute(w, "r:id", "rId1");
    xmlTextWriterEndElement(w);
    xmlTextWriterEndElement(w);
    xmlTextWriterEndElement(w);
  });
  const std::string relationships = Xml([&](xmlTextWriterPtr w) {
    xmlTextWriterStartElement(w, X("Relationships"));
    Attribute(w, "xmlns", "http://schemas.openxmlformats.org/package/2006/relationships");
    const std::string type = std::string(kRelationships) + "/";
    // The first entry spells out its tuple type so that the list's type can be deduced. Targets
    // are relative to the workbook's folder: "sharedStrings.xml" means the entry
    // "xl/sharedStrings.xml", so a part renamed in the archive must be renamed here too.
    for (const auto& [id, kind, target] : {std::tuple<const char*, const char*, const char*>{
                                               "rId1", "worksheet", "worksheets/sheet1.xml"},
                                           {"rId2", "sharedStrings", "sharedStrings.xml"}}) {
      xmlTextWriterStartElement(w, X("Relationship"));
      Attribute(w, "Id", id);
      Attribute(w, "Type", (type + kind).c_str());
      Attribute(w, "Target", target);
      xmlTextWriterEndElement(w);
    }
    xmlTextWriterEndElement(w);
  });
  return WriteZip(path, {{"xl/workbook.xml", workbook},
                         {"xl/_rels/workbook.xml.rels", relationships},
                         {"xl/worksheets/sheet1.xml", sheet},
                         {"xl/sharedStrings.xml", strings}});
}
