// The zip archive of an ods or xlsx file, held in memory, and the XML of
// its entries (libzip and pugixml). The file is outside input: the XML is
// parsed with no document type taken (one is refused) and no entity but
// XML's own and the numeric references expanded (a reference to any other
// is refused, as XML has it), and all the entries read
// together may unzip to no more than a limit, counted as they unzip, so
// that a small file that unzips to gigabytes is refused when the limit is
// reached. An entry is unzipped whole and parsed where it lies, so that
// the texts of its elements and attributes are views into it.
#pragma once

#include <zip.h>

#include <cassert>
#include <cstddef>
#include <memory>
#include <pugixml.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/formats/sheet/sheetmemory.h"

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
  // The entry unzipped whole (its size the entry's, whatever its header
  // says), counted against the limit; alive while the archive is.
  std::span<char> Unzip(const std::string& entry);

  SheetMemory memory_;  // first made and last given back
  std::string format_;
  std::size_t unzipLimit_;
  std::size_t unzipLeft_;
  zip_t* zip_ = nullptr;
};

// The XML of one entry, walked node by node as a reader walks it: the
// start of each element, its text and the elements in it, then its end
// (an element with nothing in it has a start alone). A missing entry,
// XML that is not well formed, a document type declared, an entry that
// cannot be unzipped and the limit reached throw SheetReadError. The
// views it answers stay valid while it lives.
class SheetXml {
 public:
  SheetXml(SheetArchive& archive, const std::string& entry);
  SheetXml(const SheetXml&) = delete;
  SheetXml& operator=(const SheetXml&) = delete;

  // The next node; false at the end of the entry.
  bool Next();
  // The next sibling of the node at hand, its children passed over.
  bool Skip();
  bool IsStart() const { return at_ == At::Start; }
  bool IsEnd() const { return at_ == At::End; }
  // True for text of any kind: text, CDATA and blanks.
  bool IsText() const { return at_ == At::Text || at_ == At::FirstText; }
  // An element with nothing in it (<x/> or <x></x>): no end follows it.
  bool IsEmptyElement() const { return !firstText_ && !firstChild_; }
  // The element at hand holds one text and no element; Value() is it.
  bool HoldsTextAlone() const { return firstText_ && !firstChild_; }
  int Depth() const { return depth_; }
  std::string_view LocalName() const {
    if (!named_) NameElement();
    return localName_;
  }
  // Of the element at hand, or of the attribute at hand inside
  // ForEachAttribute.
  std::string_view NamespaceUri() const;
  bool Is(std::string_view namespaceUri, std::string_view localName) const {
    return LocalName() == localName && NamespaceUri() == namespaceUri;
  }
  // The text of a text node, or of an element that holds its text alone.
  std::string_view Value() const { return node_.value(); }
  // Calls take(localName, value) for each attribute of the element at
  // hand; NamespaceUri() is the attribute's meanwhile (asked only where
  // needed: it costs a lookup).
  template <typename Take>
  void ForEachAttribute(Take take);
  // The text of the element at hand, its children's text joined (in
  // joined where it is more than one text); the reader left at its end.
  std::string_view ElementText(std::string& joined);
  const std::string& Entry() const { return entry_; }

 private:
  enum class At { Nothing, Start, FirstText, Text, End, Done };
  // A namespace declared by an element (its prefix empty for the default
  // one), in force at its depth and deeper.
  struct Binding {
    std::string_view prefix, uri;
    int depth;
  };

  void RefuseUnlessWellFormed(const pugi::xml_parse_result& result) const;
  bool Enter(pugi::xml_node node);
  bool Leave(pugi::xml_node node);
  void NameElement() const;
  void TakeElement();
  std::string_view UriOf(std::string_view prefix) const;

  SheetArchive& archive_;
  std::string entry_;
  std::span<char> text_;  // the entry's XML, which the document's views lie in
  pugi::xml_document document_;
  pugi::xml_node node_;
  // Of the element at hand while at its start: its first child, and
  // whether it holds a text before that, which the parser keeps in the
  // element itself.
  pugi::xml_node firstChild_;
  bool firstText_ = false;
  At at_ = At::Nothing;
  int depth_ = -1;
  // Of the element at hand, split at its start, and at its end only when
  // asked: few readers look at an end's name.
  mutable std::string_view prefix_, localName_;
  mutable bool named_ = false;
  const std::string_view* attributePrefix_ = nullptr;  // inside ForEachAttribute
  std::vector<Binding> bindings_;
};

// A text made of pieces (a cell's paragraphs, a string's runs): a view of
// its first piece while that is the only one and stands as it lies in the
// XML, as most texts do, or built in a room of the caller's.
class PiecedText {
 public:
  explicit PiecedText(std::string& room) : room_(room) { room_.clear(); }
  std::size_t Count() const { return count_; }
  // The first piece, as it lies.
  void View(std::string_view piece) {
    assert(count_ == 0);
    ++count_;
    viewed_ = piece;
    isViewed_ = true;
  }
  // The room where the next piece is appended, the pieces before it there.
  std::string& Build() {
    ++count_;
    if (isViewed_) room_.assign(viewed_);
    isViewed_ = false;
    return room_;
  }
  std::string_view Text() const { return isViewed_ ? viewed_ : std::string_view(room_); }

 private:
  std::string& room_;
  std::string_view viewed_;
  bool isViewed_ = false;
  std::size_t count_ = 0;
};

// "table:table-cell" as its prefix and its local name, in one pass over
// a name that is short.
inline void SplitQualifiedName(const char* name, std::string_view* prefix,
                               std::string_view* localName) {
  const char* colon = nullptr;
  const char* end = name;
  for (; *end != '\0'; ++end) {
    if (*end == ':' && colon == nullptr) colon = end;
  }
  *prefix = colon == nullptr ? std::string_view() : std::string_view(name, colon - name);
  *localName = colon == nullptr ? std::string_view(name, end - name)
                                : std::string_view(colon + 1, end - colon - 1);
}

template <typename Take>
void SheetXml::ForEachAttribute(Take take) {
  for (pugi::xml_attribute attribute = node_.first_attribute(); attribute;
       attribute = attribute.next_attribute()) {
    std::string_view prefix, localName;
    SplitQualifiedName(attribute.name(), &prefix, &localName);
    attributePrefix_ = &prefix;
    take(localName, std::string_view(attribute.value()));
  }
  attributePrefix_ = nullptr;
}
