// The zip archive of an ods or xlsx file, held in memory, and the XML of
// its entries read as a stream (libzip and libxml2's text reader). The
// file is outside input: the XML is read with no DTD loaded, no entity
// expanded and nothing fetched from the network, and all the entries read
// together may unzip to no more than a limit, so that a small file that
// unzips to gigabytes is refused when the limit is reached.
#pragma once

#include <libxml/xmlreader.h>
#include <zip.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// A file that cannot be read as a sheet; what() says why, as a refusal
// of the file says it.
struct SheetReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Thrown where the rows' taker stops the reading.
struct SheetRowsStopped {};

class SheetArchive {
 public:
  // bytes are the file's, which must outlive the archive; format ("ods",
  // "xlsx") says what it should be. Throws SheetReadError for bytes that
  // are no zip archive.
  SheetArchive(std::string_view bytes, std::string_view format, std::size_t unzipLimit);
  ~SheetArchive();
  SheetArchive(const SheetArchive&) = delete;
  SheetArchive& operator=(const SheetArchive&) = delete;

  bool Has(const std::string& entry) const;
  // "not an ods file: what", as a SheetReadError.
  [[noreturn]] void RefuseAsNotSheet(const std::string& what) const;

 private:
  friend class SheetXml;
  std::string format_;
  std::size_t unzipLimit_;
  std::size_t unzipLeft_;
  zip_t* zip_ = nullptr;
};

// The XML of one entry, node by node. A missing entry, XML that is not
// well formed, a document type declared, an entry that cannot be unzipped
// and the limit reached throw SheetReadError.
class SheetXml {
 public:
  SheetXml(SheetArchive& archive, const std::string& entry);
  ~SheetXml();
  SheetXml(const SheetXml&) = delete;
  SheetXml& operator=(const SheetXml&) = delete;

  // The next node; false at the end of the entry.
  bool Next();
  // The next sibling of the node at hand, its children passed over.
  bool Skip();
  int Type() const { return type_; }
  bool IsStart() const { return Type() == XML_READER_TYPE_ELEMENT; }
  bool IsEnd() const { return Type() == XML_READER_TYPE_END_ELEMENT; }
  // True for text of any kind: text, CDATA and blanks.
  bool IsText() const;
  // An element with no content, written <x/>: no end follows it.
  bool IsEmptyElement() const { return xmlTextReaderIsEmptyElement(reader_) == 1; }
  int Depth() const { return xmlTextReaderDepth(reader_); }
  std::string_view LocalName() const { return View(xmlTextReaderConstLocalName(reader_)); }
  std::string_view NamespaceUri() const { return View(xmlTextReaderConstNamespaceUri(reader_)); }
  bool Is(std::string_view namespaceUri, std::string_view localName) const {
    return LocalName() == localName && NamespaceUri() == namespaceUri;
  }
  // The text of a text node.
  std::string_view Value() const { return View(xmlTextReaderConstValue(reader_)); }
  // Calls take(localName, value) for each attribute of the element at
  // hand; NamespaceUri() is the attribute's meanwhile (asked only where
  // needed: it costs a lookup).
  template <typename Take>
  void ForEachAttribute(Take take);
  // The text of the element at hand, its children's text joined; the
  // reader left at its end.
  std::string ElementText();
  const std::string& Entry() const { return entry_; }

 private:
  static std::string_view View(const xmlChar* text) {
    return text == nullptr ? std::string_view() : reinterpret_cast<const char*>(text);
  }
  static int ReadSome(void* context, char* buffer, int length);
  static void NoteError(void* context, xmlErrorPtr error);
  bool Step(int result);

  SheetArchive& archive_;
  std::string entry_;
  zip_file_t* file_ = nullptr;
  xmlTextReaderPtr reader_ = nullptr;
  int type_ = XML_READER_TYPE_NONE;  // of the node at hand, asked once a step
  bool overLimit_ = false;
  std::string unzipError_;
  std::string xmlError_;
};

template <typename Take>
void SheetXml::ForEachAttribute(Take take) {
  if (xmlTextReaderHasAttributes(reader_) != 1) return;
  for (int more = xmlTextReaderMoveToFirstAttribute(reader_); more == 1;
       more = xmlTextReaderMoveToNextAttribute(reader_)) {
    take(LocalName(), Value());
  }
  xmlTextReaderMoveToElement(reader_);
}
