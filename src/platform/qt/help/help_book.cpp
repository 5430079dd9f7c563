// Reading the program's help format and making its topics into HTML. Every
// text from the file is escaped: markup in a help file is shown, not obeyed.
#include "platform/qt/help/help_book.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringTokenizer>
#include <QUrl>
#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

// A piece of a line: plain text, or a link with the text it shows. Both
// are views, of the line or of a topic's title: a line of many links to a
// topic of a long title shows that title many times, and is never built.
struct Piece {
  QStringView text;
  QStringView target;  // the linked topic's id; empty for plain text
  // The topic whose title the piece shows, or nullptr: its title is long
  // or short once, however many links show it.
  const HelpTopic* titled = nullptr;
};

// Calls show(piece) for each piece of the line, in order.
template <typename Show>
void ForEachPiece(QStringView line, const HelpBook& book, Show&& show) {
  qsizetype at = 0;
  for (;;) {
    qsizetype open = line.indexOf(u"[[", at);
    qsizetype close = open < 0 ? -1 : line.indexOf(u"]]", open + 2);
    if (close < 0) break;
    if (open > at) show(Piece{line.mid(at, open - at), {}, nullptr});
    QStringView inner = line.mid(open + 2, close - open - 2);
    qsizetype bar = inner.indexOf(u'|');
    QStringView target = (bar < 0 ? inner : inner.left(bar)).trimmed();
    QStringView text = bar < 0 ? QStringView() : inner.mid(bar + 1).trimmed();
    if (text.isEmpty()) {
      const HelpTopic* topic = book.Find(target);
      // A link to no topic shows its target: it stands in the line.
      show(topic != nullptr ? Piece{topic->title, target, topic} : Piece{target, target, nullptr});
    } else {
      show(Piece{text, target, nullptr});
    }
    at = close + 2;
  }
  if (at < line.size()) show(Piece{line.mid(at), {}, nullptr});
}

QString LinkHref(const QString& scheme, QStringView target) {
  QUrl url;
  url.setScheme(scheme);
  url.setPath(target.toString());
  return url.toString(QUrl::FullyEncoded).toHtmlEscaped();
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
  // Pieces is called with a function that it calls for each piece, in order.
  template <typename Pieces>
  void Heading(const char* tag, Pieces&& pieces) {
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
  template <typename Pieces>
  void Add(Pieces&& pieces) {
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
  template <typename Pieces>
  void LeaveOut(Pieces&& pieces) {
    pieces([this](const Piece& piece) { LeaveOut(piece, 0); });
  }
  // Counts the piece from its shown start on as left out; a title whole by
  // the count its topic keeps.
  void LeaveOut(const Piece& piece, qsizetype shown) {
    full_ = true;
    leftCharacters_ += piece.titled != nullptr && shown == 0
                           ? piece.titled->titleCharacters
                           : CharacterCount(piece.text.mid(shown));
    if (!piece.target.isEmpty() && shown == 0) ++leftLinks_;
  }
  template <typename Pieces>
  void AddPieces(Pieces&& pieces) {
    pieces([this](const Piece& piece) { AddPiece(piece); });
  }
  void AddPiece(const Piece& piece) {
    const bool link = !piece.target.isEmpty();
    if (full_ || (link && links_ == limits_.links)) return LeaveOut(piece, 0);
    const QString text = StartOf(piece.text, limits_.characters - characters_);
    if (text.size() < piece.text.size()) {
      if (text.isEmpty()) return LeaveOut(piece, 0);
      LeaveOut(piece, text.size());  // the start shows, the rest is left out
    }
    characters_ += text.size();
    html_ += std::exchange(joint_, "");
    if (!link) {
      html_ += text.toHtmlEscaped();
      return;
    }
    ++links_;
    html_ += "<a href=\"" + LinkHref(scheme_, piece.target) + "\">" + text.toHtmlEscaped() + "</a>";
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

const HelpTopic* HelpBook::Find(QStringView id) const {
  auto place = places.constFind(id);
  return place == places.constEnd() ? nullptr : &topics[*place];
}

namespace {

// A line without the return that ends it in a file of CR LF lines.
QStringView WithoutReturn(QStringView line) {
  return line.endsWith(u'\r') ? line.chopped(1) : line;
}

// Calls each(line) for each line of the topic's body, without its return.
template <typename Each>
void ForEachLine(const HelpTopic& topic, Each&& each) {
  if (topic.body.isNull()) return;
  for (QStringView line : QStringTokenizer(topic.body, u'\n')) each(WithoutReturn(line));
}

}  // namespace

HelpBook ParseHelp(const QString& text) {
  // Line by line over views of the text, which the book keeps: a large
  // file has hundreds of thousands of lines, and none is copied.
  HelpBook book;
  book.text = text;
  const QStringView whole(book.text);
  auto lines = QStringTokenizer(whole, u'\n');
  auto line = lines.begin();
  if (line == lines.end() || WithoutReturn(*line).trimmed() != QLatin1String(kHelpFormatLine)) {
    book.problem = QString(
                       "This file is not a Folioset help file: its first line does not read "
                       "\"%1\", so it was not written for this viewer.")
                       .arg(kHelpFormatLine);
    return book;
  }
  // A topic's body runs from the line after its own to the line before the
  // next topic's, or to the end of the text.
  const QChar* bodyStart = nullptr;
  auto endBody = [&](const QChar* end) {
    if (!book.topics.isEmpty() && bodyStart != nullptr && bodyStart <= end) {
      book.topics.last().body = QStringView(bodyStart, end);
    }
  };
  for (++line; line != lines.end(); ++line) {
    const QStringView body = WithoutReturn(*line);
    if (!body.startsWith(QLatin1String(kTopicMarker))) continue;
    endBody(line->data() - 1);  // the line feed before the topic's line
    QStringView header = body.mid(sizeof kTopicMarker - 1);
    qsizetype bar = header.indexOf(u'|');
    QString id = (bar < 0 ? header : header.left(bar)).trimmed().toString();
    QString title = bar < 0 ? id : header.mid(bar + 1).trimmed().toString();
    const qsizetype titleCharacters = CharacterCount(title);
    book.topics.append({std::move(id), std::move(title), titleCharacters, {}});
    const QChar* lineEnd = line->data() + line->size();
    bodyStart = lineEnd < whole.data() + whole.size() ? lineEnd + 1 : nullptr;
  }
  endBody(whole.data() + whole.size());
  if (book.topics.isEmpty()) book.problem = "This help file holds no topics.";
  // The last first, so that of two topics of one id the first keeps it.
  book.places.reserve(book.topics.size());
  for (qsizetype n = book.topics.size() - 1; n >= 0; --n) {
    book.places.insert(QStringView(std::as_const(book.topics)[n].id), n);
  }
  return book;
}

HelpBook ReadHelpFile(std::string_view path) {
  HelpBook book;
  QString text;
  {
    // The bytes go once they are text: a book of the largest file is not
    // to hold both.
    std::string bytes;
    try {
      bytes = ReadFileStart(path, kLargestHelpFile + 1);
    } catch (const FileError& error) {
      book.problem = "The help file cannot be read: " + ToQString(error.text) + ".";
      return book;
    }
    if (bytes.size() > kLargestHelpFile) {
      book.problem = "This file is too large to be a Folioset help file.";
      return book;
    }
    const std::size_t mark = bytes.rfind(kUtf8Mark, 0) == 0 ? sizeof kUtf8Mark - 1 : 0;
    text = QString::fromUtf8(bytes.data() + mark, static_cast<qsizetype>(bytes.size() - mark));
  }
  return ParseHelp(text);
}

QString TopicHtml(const HelpBook& book, const HelpTopic& topic, const QString& scheme,
                  const PageLimits& limits) {
  using Block = PageWriter::Block;
  PageWriter page(scheme, limits);
  auto piecesOf = [&book](QStringView line) {
    return [line, &book](auto&& show) { ForEachPiece(line, book, show); };
  };
  page.Heading("h2", [&topic](auto&& show) { show(Piece{topic.title, {}, &topic}); });
  ForEachLine(topic, [&](QStringView line) {
    if (line.startsWith(QLatin1String(kVerbatimIndent)) && !line.trimmed().isEmpty()) {
      page.Open(Block::Verbatim);
      page.Add(piecesOf(line.mid(sizeof kVerbatimIndent - 1)));
    } else if (line.trimmed().isEmpty()) {
      page.Close();
    } else if (line.startsWith(QLatin1String(kHeadingMarker))) {
      page.Heading("h3", piecesOf(line.mid(sizeof kHeadingMarker - 1).trimmed()));
    } else if (line.startsWith(QLatin1String(kListMarker))) {
      page.Open(Block::List);
      page.NextListEntry();
      page.Add(piecesOf(line.mid(sizeof kListMarker - 1).trimmed()));
    } else {
      // A line of text goes on with the paragraph or list entry before it.
      if (!page.InText()) page.Open(Block::Paragraph);
      page.Add(piecesOf(line.trimmed()));
    }
  });
  return page.Finish();
}

QString StartOf(QStringView text, qsizetype length) {
  if (length > 0 && length < text.size() && text[length - 1].isHighSurrogate()) --length;
  return text.left(length).toString();
}

QString CountOf(qsizetype count, const char* one, const char* many) {
  static const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
  return kEnglish.toString(static_cast<qlonglong>(count)) + " " + (count == 1 ? one : many);
}

namespace {

// The words of a search, looked for in the texts of one topic after
// another. A word holds no blank, so it is found within the title or
// within one line, never across them; within a line it may run from one
// piece into the next, as the line reads.
class WordSearch {
 public:
  WordSearch(const HelpBook& book, QStringList words) : book_(book), words_(std::move(words)) {
    for (const QString& word : words_) longest_ = std::max(longest_, word.size());
    seen_.resize(words_.size());
  }

  bool Holds(const HelpTopic& topic) {
    std::fill(seen_.begin(), seen_.end(), false);
    missing_ = words_.size();
    Look(topic.title);
    ForEachLine(topic, [this](QStringView line) {
      if (missing_ > 0) Line(line);
    });
    return missing_ == 0;
  }

 private:
  void Look(QStringView text) {
    for (qsizetype n = 0; n < words_.size(); ++n) {
      if (!seen_[n] && text.contains(words_[n], Qt::CaseInsensitive)) See(n);
    }
  }
  void See(qsizetype n) {
    seen_[n] = true;
    --missing_;
  }
  // A line without a link is its own text. In one with links, each piece
  // is looked at alone, and a word across a joint is found in the joint's
  // surroundings: the end of the text before it and the start of the
  // piece, each one character shorter than the longest word. The end of
  // the text before is a view of the piece it lies in, copied only when it
  // runs over pieces shorter than itself.
  void Line(QStringView line) {
    if (!line.contains(u"[[")) return Look(line);
    const qsizetype reach = longest_ - 1;
    QStringView tail;
    const HelpTopic* tailTitle = nullptr;  // the topic whose title's end is the tail
    ForEachPiece(line, book_, [&](const Piece& piece) {
      if (missing_ == 0) return;
      if (piece.titled != nullptr) {
        LookInTitle(*piece.titled);
      } else {
        Look(piece.text);
      }
      if (reach == 0) return;
      const bool whole = piece.text.size() >= reach;
      if (tailTitle != nullptr && piece.titled != nullptr && whole) {
        LookInJoint(*tailTitle, *piece.titled, reach);
      } else {
        joint_.resize(0);
        joint_ += tail;
        joint_ += piece.text.left(reach);
        Look(joint_);
      }
      if (whole) {
        tail = piece.text.right(reach);
        tailTitle = piece.titled;
      } else {
        ownedTail_ = QStringView(joint_).right(reach).toString();
        tail = ownedTail_;
        tailTitle = nullptr;
      }
    });
  }
  // Which words a title holds is found once for each title a link shows,
  // and which a joint of two titles holds once for each pair.
  void LookInTitle(const HelpTopic& topic) {
    auto [place, added] = titles_.try_emplace(&topic);
    if (added) place->second = Holds(topic.title);
    SeeAll(place->second);
  }
  void LookInJoint(const HelpTopic& before, const HelpTopic& after, qsizetype reach) {
    auto [place, added] = joints_.try_emplace({&before, &after});
    if (added) {
      joint_.resize(0);
      joint_ += QStringView(before.title).right(reach);
      joint_ += QStringView(after.title).left(reach);
      place->second = Holds(joint_);
    }
    SeeAll(place->second);
  }
  std::vector<bool> Holds(QStringView text) const {
    std::vector<bool> holds(words_.size());
    for (qsizetype n = 0; n < words_.size(); ++n)
      holds[n] = text.contains(words_[n], Qt::CaseInsensitive);
    return holds;
  }
  void SeeAll(const std::vector<bool>& holds) {
    for (qsizetype n = 0; n < words_.size(); ++n) {
      if (!seen_[n] && holds[n]) See(n);
    }
  }

  const HelpBook& book_;
  const QStringList words_;
  qsizetype longest_ = 0;
  std::vector<bool> seen_;
  qsizetype missing_ = 0;
  QString ownedTail_;  // the end of the line's text, where it runs over pieces
  QString joint_;      // kept between pieces, so that its room is kept too
  std::unordered_map<const HelpTopic*, std::vector<bool>> titles_;
  std::map<std::pair<const HelpTopic*, const HelpTopic*>, std::vector<bool>> joints_;
};

}  // namespace

QList<const HelpTopic*> SearchTopics(const HelpBook& book, const QString& words) {
  QStringList wanted = words.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
  QList<const HelpTopic*> found;
  if (wanted.isEmpty()) return found;
  WordSearch search(book, std::move(wanted));
  for (const HelpTopic& topic : book.topics) {
    if (search.Holds(topic)) found.append(&topic);
  }
  return found;
}

}  // namespace platform::qt
