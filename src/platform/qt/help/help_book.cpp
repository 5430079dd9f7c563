// Reading the program's help format and making its topics into HTML. Every
// text from the file is escaped: markup in a help file is shown, not obeyed.
#include "platform/qt/help/help_book.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringTokenizer>
#include <QUrl>
#include <algorithm>
#include <string>
#include <utility>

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

QString PlainText(const QString& line, const HelpBook& book) {
  QString text;
  for (const Piece& piece : Pieces(line, book)) text += piece.text;
  return text;
}

// Characters as the reader counts them: a pair of surrogates is one.
qsizetype CharacterCount(QStringView text) {
  return std::count_if(text.begin(), text.end(), [](QChar c) { return !c.isLowSurrogate(); });
}

// Builds a page block by block; a block is closed by a blank line or by a
// line of another kind. Once the page holds as much as its limits let it,
// the rest is not written but counted, and the page ends with a line that
// says how much was left out.
class PageWriter {
 public:
  enum class Block { None, Paragraph, List, Verbatim };

  PageWriter(const QString& scheme, const PageLimits& limits) : scheme_(scheme), limits_(limits) {}

  // A heading standing alone: tag is h2 for the topic's title, h3 inside it.
  void Heading(const char* tag, const QList<Piece>& pieces) {
    Close();
    if (!TakeBlock()) return LeaveOut(pieces);
    html_ += QString("<%1>").arg(tag);
    AddPieces(pieces);
    html_ += QString("</%1>").arg(tag);
  }
  void Open(Block block) {
    if (block == block_) return;
    Close();
    if (!TakeBlock()) return;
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
  // Text joins the block's last line with a blank; verbatim text keeps its
  // lines, each a block of its own for the limits.
  void Add(const QList<Piece>& pieces) {
    if (!first_ && block_ == Block::Verbatim && !TakeBlock()) return LeaveOut(pieces);
    if (full_ || block_ == Block::None) return LeaveOut(pieces);
    // The joint goes in with the first piece shown: a page never ends on it.
    joint_ = first_ ? "" : block_ == Block::Verbatim ? "\n" : " ";
    first_ = false;
    AddPieces(pieces);
  }
  void NextListEntry() {
    if (block_ == Block::List && !first_ && TakeBlock()) html_ += "</li><li>";
    first_ = true;
  }
  bool InText() const { return block_ == Block::Paragraph || block_ == Block::List; }
  QString Finish() {
    Close();
    if (leftLinks_ > 0 || leftCharacters_ > 0)
      html_ += "<p>" + LeftOutLine().toHtmlEscaped() + "</p>";
    return html_;
  }

 private:
  // A block opens only with room for it and for some of its text.
  bool TakeBlock() {
    if (blocks_ == limits_.blocks || characters_ == limits_.characters) full_ = true;
    if (full_) return false;
    ++blocks_;
    return true;
  }
  void LeaveOut(const QList<Piece>& pieces) {
    for (const Piece& piece : pieces) LeaveOut(piece, 0);
  }
  // Counts the piece from its shown start on as left out.
  void LeaveOut(const Piece& piece, qsizetype shown) {
    full_ = true;
    leftCharacters_ += CharacterCount(QStringView(piece.text).mid(shown));
    if (!piece.target.isEmpty() && shown == 0) ++leftLinks_;
  }
  void AddPieces(const QList<Piece>& pieces) {
    for (const Piece& piece : pieces) {
      const bool link = !piece.target.isEmpty();
      if (full_ || (link && links_ == limits_.links)) {
        LeaveOut(piece, 0);
        continue;
      }
      const QString text = StartOf(piece.text, limits_.characters - characters_);
      if (text.size() < piece.text.size()) {
        if (text.isEmpty()) {
          LeaveOut(piece, 0);
          continue;
        }
        LeaveOut(piece, text.size());  // the start shows, the rest is left out
      }
      characters_ += text.size();
      html_ += std::exchange(joint_, "");
      if (!link) {
        html_ += text.toHtmlEscaped();
        continue;
      }
      ++links_;
      html_ +=
          "<a href=\"" + LinkHref(scheme_, piece.target) + "\">" + text.toHtmlEscaped() + "</a>";
    }
  }
  QString LeftOutLine() const {
    QString rest = CountOf(leftCharacters_, "more character of text", "more characters of text");
    if (leftLinks_ > 0) rest += " with " + CountOf(leftLinks_, "more link", "more links");
    return "This page shows the first part of a long topic; the rest of it, " + rest +
           ", is left out here.";
  }

  const QString scheme_;
  const PageLimits limits_;
  QString html_;
  const char* joint_ = "";  // between the last line added and the next
  Block block_ = Block::None;
  bool first_ = true;
  bool full_ = false;
  qsizetype blocks_ = 0;
  qsizetype links_ = 0;
  qsizetype characters_ = 0;
  qsizetype leftLinks_ = 0;
  qsizetype leftCharacters_ = 0;
};

}  // namespace

const HelpTopic* HelpBook::Find(const QString& id) const {
  auto place = places.constFind(QStringView(id));
  return place == places.constEnd() ? nullptr : &topics[*place];
}

HelpBook ParseHelp(const QString& text) {
  // Line by line over views of the text: a large file has hundreds of
  // thousands of lines, and only the lines of topics become strings.
  auto lines = QStringTokenizer(text, u'\n');
  auto line = lines.begin();
  auto withoutReturn = [](QStringView line) {
    return line.endsWith(u'\r') ? line.chopped(1) : line;
  };
  HelpBook book;
  if (line == lines.end() || withoutReturn(*line).trimmed() != QLatin1String(kHelpFormatLine)) {
    book.problem = QString(
                       "This file is not a Folioset help file: its first line does not read "
                       "\"%1\", so it was not written for this viewer.")
                       .arg(kHelpFormatLine);
    return book;
  }
  for (++line; line != lines.end(); ++line) {
    const QStringView body = withoutReturn(*line);
    if (body.startsWith(QLatin1String(kTopicMarker))) {
      QStringView header = body.mid(sizeof kTopicMarker - 1);
      qsizetype bar = header.indexOf(u'|');
      QString id = (bar < 0 ? header : header.left(bar)).trimmed().toString();
      QString title = bar < 0 ? id : header.mid(bar + 1).trimmed().toString();
      book.topics.append({std::move(id), std::move(title), {}});
    } else if (!book.topics.isEmpty()) {
      book.topics.last().lines.append(body.toString());
    }
  }
  if (book.topics.isEmpty()) book.problem = "This help file holds no topics.";
  // The last first, so that of two topics of one id the first keeps it.
  book.places.reserve(book.topics.size());
  for (qsizetype n = book.topics.size() - 1; n >= 0; --n) {
    book.places.insert(QStringView(std::as_const(book.topics)[n].id), n);
  }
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

QString TopicHtml(const HelpBook& book, const HelpTopic& topic, const QString& scheme,
                  const PageLimits& limits) {
  using Block = PageWriter::Block;
  PageWriter page(scheme, limits);
  page.Heading("h2", {{topic.title, {}}});
  for (const QString& line : topic.lines) {
    if (line.startsWith(kVerbatimIndent) && !line.trimmed().isEmpty()) {
      page.Open(Block::Verbatim);
      page.Add(Pieces(line.mid(sizeof kVerbatimIndent - 1), book));
    } else if (line.trimmed().isEmpty()) {
      page.Close();
    } else if (line.startsWith(kHeadingMarker)) {
      page.Heading("h3", Pieces(line.mid(sizeof kHeadingMarker - 1).trimmed(), book));
    } else if (line.startsWith(kListMarker)) {
      page.Open(Block::List);
      page.NextListEntry();
      page.Add(Pieces(line.mid(sizeof kListMarker - 1).trimmed(), book));
    } else {
      // A line of text goes on with the paragraph or list entry before it.
      if (!page.InText()) page.Open(Block::Paragraph);
      page.Add(Pieces(line.trimmed(), book));
    }
  }
  return page.Finish();
}

QString StartOf(const QString& text, qsizetype length) {
  if (length > 0 && length < text.size() && text[length - 1].isHighSurrogate()) --length;
  return text.left(length);
}

QString CountOf(qsizetype count, const char* one, const char* many) {
  static const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
  return kEnglish.toString(static_cast<qlonglong>(count)) + " " + (count == 1 ? one : many);
}

QList<const HelpTopic*> SearchTopics(const HelpBook& book, const QString& words) {
  const QStringList wanted = words.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
  QList<const HelpTopic*> found;
  if (wanted.isEmpty()) return found;
  // A word holds no blank, so it is found within the title or within one
  // line, never across them: each is looked at alone, and a line without a
  // link is its own text.
  QList<bool> seen(wanted.size());
  for (const HelpTopic& topic : book.topics) {
    seen.fill(false);
    qsizetype missing = wanted.size();
    auto look = [&](QStringView text) {
      for (qsizetype n = 0; n < wanted.size(); ++n) {
        if (!seen[n] && text.contains(wanted[n], Qt::CaseInsensitive)) {
          seen[n] = true;
          --missing;
        }
      }
    };
    look(topic.title);
    for (qsizetype n = 0; missing > 0 && n < topic.lines.size(); ++n) {
      const QString& line = topic.lines[n];
      if (line.contains(u"[[")) {
        look(PlainText(line, book));
      } else {
        look(line);
      }
    }
    if (missing == 0) found.append(&topic);
  }
  return found;
}

}  // namespace platform::qt
