// Reading the program's help format and making its topics into HTML. Every
// text from the file is escaped: markup in a help file is shown, not obeyed.
#include "platform/qt/help/help_book.h"

#include <QRegularExpression>
#include <QUrl>
#include <string>

#include "platform/files.h"
#include "platform/qt/qt_convert.h"

namespace platform::qt {

namespace {

// Far more than any manual; a larger file is not one.
constexpr std::size_t kLargestHelpFile = 4u << 20;
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr char kTopicMarker[] = "== ";
constexpr char kHeadingMarker[] = "## ";
constexpr char kListMarker[] = "- ";
constexpr char kVerbatimIndent[] = "    ";

// A piece of a line: plain text, or a link with the text it shows.
struct Piece {
  QString text;
  QString target;  // the linked topic's id; empty for plain text
};

QList<Piece> Pieces(const QString& line, const HelpBook& book) {
  QList<Piece> pieces;
  qsizetype at = 0;
  for (;;) {
    qsizetype open = line.indexOf("[[", at);
    qsizetype close = open < 0 ? -1 : line.indexOf("]]", open + 2);
    if (close < 0) break;
    if (open > at) pieces.append({line.mid(at, open - at), {}});
    QString inner = line.mid(open + 2, close - open - 2);
    qsizetype bar = inner.indexOf('|');
    QString target = (bar < 0 ? inner : inner.left(bar)).trimmed();
    QString text = bar < 0 ? QString() : inner.mid(bar + 1).trimmed();
    if (text.isEmpty()) {
      const HelpTopic* topic = book.Find(target);
      text = topic != nullptr ? topic->title : target;
    }
    pieces.append({text, target});
    at = close + 2;
  }
  if (at < line.size()) pieces.append({line.mid(at), {}});
  return pieces;
}

QString LinkHref(const QString& scheme, const QString& target) {
  QUrl url;
  url.setScheme(scheme);
  url.setPath(target);
  return url.toString(QUrl::FullyEncoded).toHtmlEscaped();
}

QString InlineHtml(const QString& line, const HelpBook& book, const QString& scheme) {
  QString html;
  for (const Piece& piece : Pieces(line, book)) {
    if (piece.target.isEmpty()) {
      html += piece.text.toHtmlEscaped();
    } else {
      html += "<a href=\"" + LinkHref(scheme, piece.target) + "\">" + piece.text.toHtmlEscaped() +
              "</a>";
    }
  }
  return html;
}

QString PlainText(const QString& line, const HelpBook& book) {
  QString text;
  for (const Piece& piece : Pieces(line, book)) text += piece.text;
  return text;
}

// Builds a page block by block; a block is closed by a blank line or by a
// line of another kind.
class PageWriter {
 public:
  enum class Block { None, Paragraph, List, Verbatim };

  void Open(Block block) {
    if (block == block_) return;
    Close();
    static const char* const kOpen[] = {"", "<p>", "<ul><li>", "<pre>"};
    html_ += kOpen[static_cast<int>(block)];
    block_ = block;
    first_ = true;
  }
  void Close() {
    static const char* const kClose[] = {"", "</p>", "</li></ul>", "</pre>"};
    html_ += kClose[static_cast<int>(block_)];
    block_ = Block::None;
  }
  // Text joins the block's last line with a blank; verbatim text keeps its lines.
  void Add(const QString& html) {
    if (!first_) html_ += block_ == Block::Verbatim ? "\n" : " ";
    html_ += html;
    first_ = false;
  }
  void NextListEntry() {
    if (block_ == Block::List && !first_) html_ += "</li><li>";
    first_ = true;
  }
  bool InText() const { return block_ == Block::Paragraph || block_ == Block::List; }
  void Raw(const QString& html) {
    Close();
    html_ += html;
  }
  QString Finish() {
    Close();
    return html_;
  }

 private:
  QString html_;
  Block block_ = Block::None;
  bool first_ = true;
};

}  // namespace

const HelpTopic* HelpBook::Find(const QString& id) const {
  auto place = places.constFind(id);
  return place == places.constEnd() ? nullptr : &topics[*place];
}

HelpBook ParseHelp(const QString& text) {
  QStringList lines = text.split('\n');
  for (QString& line : lines) {
    if (line.endsWith('\r')) line.chop(1);
  }
  HelpBook book;
  if (lines.isEmpty() || lines.first().trimmed() != kHelpFormatLine) {
    book.problem = QString(
                       "This file is not a Folioset help file: its first line does not read "
                       "\"%1\", so it was not written for this viewer.")
                       .arg(kHelpFormatLine);
    return book;
  }
  for (qsizetype n = 1; n < lines.size(); ++n) {
    const QString& line = lines[n];
    if (line.startsWith(kTopicMarker)) {
      QString header = line.mid(sizeof kTopicMarker - 1);
      qsizetype bar = header.indexOf('|');
      QString id = (bar < 0 ? header : header.left(bar)).trimmed();
      QString title = bar < 0 ? id : header.mid(bar + 1).trimmed();
      if (!book.places.contains(id)) book.places.insert(id, book.topics.size());
      book.topics.append({id, title, {}});
    } else if (!book.topics.isEmpty()) {
      book.topics.last().lines.append(line);
    }
  }
  if (book.topics.isEmpty()) book.problem = "This help file holds no topics.";
  return book;
}

HelpBook ReadHelpFile(std::string_view path) {
  std::string bytes;
  try {
    bytes = ReadFileStart(path, kLargestHelpFile + 1);
  } catch (const FileError& error) {
    HelpBook book;
    book.problem = "The help file cannot be read: " + ToQString(error.text) + ".";
    return book;
  }
  if (bytes.size() > kLargestHelpFile) {
    HelpBook book;
    book.problem = "This file is too large to be a Folioset help file.";
    return book;
  }
  if (bytes.rfind(kUtf8Mark, 0) == 0) bytes.erase(0, sizeof kUtf8Mark - 1);
  return ParseHelp(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QString TopicHtml(const HelpBook& book, const HelpTopic& topic, const QString& scheme) {
  using Block = PageWriter::Block;
  PageWriter page;
  page.Raw("<h2>" + topic.title.toHtmlEscaped() + "</h2>");
  for (const QString& line : topic.lines) {
    if (line.startsWith(kVerbatimIndent) && !line.trimmed().isEmpty()) {
      page.Open(Block::Verbatim);
      page.Add(InlineHtml(line.mid(sizeof kVerbatimIndent - 1), book, scheme));
    } else if (line.trimmed().isEmpty()) {
      page.Close();
    } else if (line.startsWith(kHeadingMarker)) {
      page.Raw("<h3>" + InlineHtml(line.mid(sizeof kHeadingMarker - 1).trimmed(), book, scheme) +
               "</h3>");
    } else if (line.startsWith(kListMarker)) {
      page.Open(Block::List);
      page.NextListEntry();
      page.Add(InlineHtml(line.mid(sizeof kListMarker - 1).trimmed(), book, scheme));
    } else {
      // A line of text goes on with the paragraph or list entry before it.
      if (!page.InText()) page.Open(Block::Paragraph);
      page.Add(InlineHtml(line.trimmed(), book, scheme));
    }
  }
  return page.Finish();
}

QList<const HelpTopic*> SearchTopics(const HelpBook& book, const QString& words) {
  const QStringList wanted = words.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
  QList<const HelpTopic*> found;
  if (wanted.isEmpty()) return found;
  for (const HelpTopic& topic : book.topics) {
    QString text = topic.title;
    for (const QString& line : topic.lines) text += "\n" + PlainText(line, book);
    bool all = true;
    for (const QString& word : wanted) all = all && text.contains(word, Qt::CaseInsensitive);
    if (all) found.append(&topic);
  }
  return found;
}

}  // namespace platform::qt
