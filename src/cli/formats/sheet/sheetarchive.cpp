// The archive of a sheet and the XML of its entries, read safely.
#include "cli/formats/sheet/sheetarchive.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstring>

namespace {

// What the parser does: XML's own entities and the numeric references
// expanded (no other: it takes no DTD), line ends and the blanks of
// attributes normalised as XML has them, texts of blanks alone kept (they
// are a cell's text), CDATA read as text, and a document type kept as a
// node, so that it is refused. A text before an element's first child
// lies in the element itself, which saves a node per cell.
constexpr unsigned kParseOptions =
    pugi::parse_escapes | pugi::parse_eol | pugi::parse_wconv_attribute | pugi::parse_ws_pcdata |
    pugi::parse_cdata | pugi::parse_doctype | pugi::parse_embed_pcdata;

// The room made for an entry whose header gives no size.
constexpr std::size_t kUnzipStep = std::size_t{1} << 20;
// The most room made at first, whatever size an entry's header claims:
// more is made as the bytes come.
constexpr zip_uint64_t kMostRoomAtFirst = zip_uint64_t{256} << 20;

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// The line of the byte at offset, from 1.
std::size_t LineAt(std::string_view text, std::ptrdiff_t offset) {
  const auto end = static_cast<std::size_t>(
      std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size())));
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + end, '\n'));
}

// rest follows an '&': it is a reference XML knows without a DTD, one of
// its own five entities or a character's number.
bool StartsKnownReference(std::string_view rest) {
  for (std::string_view entity : {"amp;", "lt;", "gt;", "quot;", "apos;"}) {
    if (rest.starts_with(entity)) return true;
  }
  if (!rest.starts_with('#')) return false;
  const bool hex = rest.size() > 1 && rest[1] == 'x';
  std::size_t at = hex ? 2 : 1;
  const std::size_t first = at;
  while (at < rest.size() && (hex ? std::isxdigit(static_cast<unsigned char>(rest[at])) != 0
                                  : rest[at] >= '0' && rest[at] <= '9')) {
    ++at;
  }
  return at > first && at < rest.size() && rest[at] == ';';
}

// The first '&' of the XML that starts no reference XML knows without a
// DTD, which the parser would leave as it stands where XML refuses it;
// npos for none. CDATA, comments and processing instructions take '&' as
// it is. Each such section is looked for only behind an '&' of no known
// reference, and in the text after the last one passed over, so that the
// search stays linear however many there are.
std::size_t UndefinedReferenceAt(std::string_view text) {
  struct Section {
    std::string_view open, close;
  };
  static constexpr Section kTakingAmpersands[] = {
      {"<![CDATA[", "]]>"}, {"<!--", "-->"}, {"<?", "?>"}};
  std::size_t from = 0, passed = 0;  // passed: the end of the last section passed over
  for (std::size_t at; (at = text.find('&', from)) != std::string_view::npos;) {
    from = at + 1;
    if (StartsKnownReference(text.substr(from))) continue;
    const std::string_view before = text.substr(passed, at - passed);
    std::size_t opened = std::string_view::npos;
    const Section* section = nullptr;
    for (const Section& candidate : kTakingAmpersands) {
      const std::size_t found = before.rfind(candidate.open);
      if (found != std::string_view::npos && (section == nullptr || found > opened)) {
        opened = found;
        section = &candidate;
      }
    }
    if (section == nullptr) return at;
    const std::size_t closed = text.find(section->close, passed + opened + section->open.size());
    if (closed == std::string_view::npos) return std::string_view::npos;  // the parser refuses it
    if (closed + section->close.size() <= at) return at;
    from = passed = closed + section->close.size();
  }
  return std::string_view::npos;
}

}  // namespace

SheetArchive::SheetArchive(std::string_view bytes, std::string_view format, std::size_t unzipLimit)
    : format_(format), unzipLimit_(unzipLimit), unzipLeft_(unzipLimit) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source != nullptr) {
    zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (zip_ == nullptr) zip_source_free(source);
  }
  const int code = zip_error_code_zip(&error);
  zip_error_fini(&error);
  if (zip_ == nullptr) {
    RefuseAsNotSheet(code == ZIP_ER_NOZIP ? "it is no zip archive, as every " + format_ + " file is"
                                          : "its archive cannot be read: " + ZipErrorText(code));
  }
}

SheetArchive::~SheetArchive() {
  if (zip_ != nullptr) zip_discard(zip_);
}

bool SheetArchive::Has(const std::string& entry) const {
  return zip_name_locate(zip_, entry.c_str(), 0) >= 0;
}

void SheetArchive::RefuseAsNotSheet(const std::string& what) const {
  throw SheetReadError("not an " + format_ + " file: " + what);
}

std::span<char> SheetArchive::Unzip(const std::string& entry) {
  zip_file_t* file = zip_fopen(zip_, entry.c_str(), 0);
  if (file == nullptr) {
    if (!Has(entry)) RefuseAsNotSheet("the archive holds no " + entry);
    throw SheetReadError(entry + " cannot be unzipped: " + zip_strerror(zip_));
  }
  // The size the entry's header gives is the room made at first, no more
  // than the limit allows; the bytes unzipped are what is counted.
  zip_stat_t stat;
  std::size_t room = kUnzipStep;
  if (zip_stat(zip_, entry.c_str(), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0) {
    room = static_cast<std::size_t>(
               std::min({stat.size, zip_uint64_t{unzipLeft_}, kMostRoomAtFirst})) +
           1;
  }
  char* text = static_cast<char*>(memory_.Allocate(room));
  std::size_t size = 0;
  std::string failure;
  for (;;) {
    if (size == room) {
      // The header's size was less than the entry's: more room, the text
      // moved there.
      char* more = static_cast<char*>(memory_.Allocate(room * 2));
      std::memcpy(more, text, size);
      text = more;
      room *= 2;
    }
    const zip_int64_t read = zip_fread(file, text + size, room - size);
    if (read < 0) failure = zip_file_strerror(file);
    if (read <= 0) break;
    size += static_cast<std::size_t>(read);
    if (size > unzipLeft_) break;
  }
  zip_fclose(file);
  if (!failure.empty()) throw SheetReadError(entry + " cannot be unzipped: " + failure);
  if (size > unzipLeft_) {
    throw SheetReadError("its XML unzips to more than " + std::to_string(unzipLimit_) +
                         " bytes (reached in " + entry +
                         "), more than a sheet of the index it would make can take");
  }
  unzipLeft_ -= size;
  return {text, size};
}

SheetXml::SheetXml(SheetArchive& archive, const std::string& entry)
    : archive_(archive), entry_(entry) {
  text_ = archive.Unzip(entry);
  // Looked for before the parser changes the text where it lies, and
  // refused after what it refuses.
  const std::size_t undefinedAt = UndefinedReferenceAt({text_.data(), text_.size()});
  const std::size_t undefinedLine =
      undefinedAt == std::string_view::npos
          ? 0
          : LineAt({text_.data(), text_.size()}, static_cast<std::ptrdiff_t>(undefinedAt));
  RefuseUnlessWellFormed(document_.load_buffer_inplace(text_.data(), text_.size(), kParseOptions,
                                                       pugi::encoding_utf8));
  for (pugi::xml_node node = document_.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_doctype) {
      archive.RefuseAsNotSheet(entry + " declares a document type, which no sheet does");
    }
  }
  if (undefinedLine != 0) {
    archive.RefuseAsNotSheet(entry + " is not well-formed XML (line " +
                             std::to_string(undefinedLine) +
                             ": a reference to an entity that is not defined)");
  }
  node_ = document_;
}

void SheetXml::RefuseUnlessWellFormed(const pugi::xml_parse_result& result) const {
  if (result) return;
  if (result.status == pugi::status_bad_doctype) {
    archive_.RefuseAsNotSheet(entry_ + " declares a document type, which no sheet does");
  }
  archive_.RefuseAsNotSheet(entry_ + " is not well-formed XML (line " +
                            std::to_string(LineAt({text_.data(), text_.size()}, result.offset)) +
                            ": " + result.description() + ")");
}

bool SheetXml::Next() {
  switch (at_) {
    case At::Nothing:
      depth_ = 0;
      return Enter(document_.document_element());
    case At::Done:
      return false;
    case At::Start:
      if (firstText_) {
        at_ = At::FirstText;
        ++depth_;
        return true;
      }
      if (firstChild_) {
        ++depth_;
        return Enter(firstChild_);
      }
      return Leave(node_);
    case At::FirstText:
      if (firstChild_) return Enter(firstChild_);
      at_ = At::End;
      --depth_;
      return true;
    case At::Text:
    case At::End:
      return Leave(node_);
  }
  assert(false);
  return false;
}

bool SheetXml::Skip() { return at_ == At::Start ? Leave(node_) : Next(); }

// The node at hand made node, at the depth at hand; other nodes than
// elements and texts (none is parsed but the document type) passed over.
bool SheetXml::Enter(pugi::xml_node node) {
  if (!node) {
    at_ = At::Done;
    return false;
  }
  node_ = node;
  const pugi::xml_node_type type = node.type();
  if (type == pugi::node_element) {
    at_ = At::Start;
    TakeElement();
    return true;
  }
  if (type == pugi::node_pcdata || type == pugi::node_cdata) {
    at_ = At::Text;
    return true;
  }
  return Leave(node);
}

// From the node at hand, done with, to its next sibling or its parent's
// end.
bool SheetXml::Leave(pugi::xml_node node) {
  while (!bindings_.empty() && bindings_.back().depth >= depth_) bindings_.pop_back();
  if (const pugi::xml_node sibling = node.next_sibling()) return Enter(sibling);
  const pugi::xml_node parent = node.parent();
  if (!parent || parent.type() == pugi::node_document) {
    at_ = At::Done;
    return false;
  }
  node_ = parent;
  at_ = At::End;
  --depth_;
  named_ = false;
  return true;
}

void SheetXml::NameElement() const {
  SplitQualifiedName(node_.name(), &prefix_, &localName_);
  named_ = true;
}

// The element at its start: its names, what it holds and the namespaces
// it declares.
void SheetXml::TakeElement() {
  NameElement();
  firstChild_ = node_.first_child();
  firstText_ = *node_.value() != '\0';
  for (pugi::xml_attribute attribute = node_.first_attribute(); attribute;
       attribute = attribute.next_attribute()) {
    const char* name = attribute.name();
    if (name[0] != 'x' || std::strncmp(name, "xmlns", 5) != 0 ||
        (name[5] != '\0' && name[5] != ':')) {
      continue;
    }
    const std::string_view prefix = name[5] == '\0' ? std::string_view() : name + 6;
    bindings_.push_back({prefix, attribute.value(), depth_});
  }
}

std::string_view SheetXml::UriOf(std::string_view prefix) const {
  if (prefix == "xml") return kXmlNamespace;
  for (auto binding = bindings_.rbegin(); binding != bindings_.rend(); ++binding) {
    if (binding->prefix == prefix) return binding->uri;
  }
  return {};
}

std::string_view SheetXml::NamespaceUri() const {
  if (attributePrefix_ != nullptr) {
    // An attribute without a prefix is in no namespace, not the default.
    return attributePrefix_->empty() ? std::string_view() : UriOf(*attributePrefix_);
  }
  if (!named_) NameElement();
  return UriOf(prefix_);
}

std::string_view SheetXml::ElementText(std::string& joined) {
  assert(IsStart());
  if (IsEmptyElement()) return {};
  if (!firstChild_) {
    // Its one text, kept in the element.
    const std::string_view text = node_.value();
    Next();
    Next();
    return text;
  }
  joined.clear();
  const int depth = Depth();
  while (Next() && !(IsEnd() && Depth() == depth)) {
    if (IsText()) joined += Value();
  }
  return joined;
}
