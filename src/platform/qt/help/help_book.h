// A help file of the program's format, read into topics, and each topic
// made into the HTML the viewer shows. The format (see the README):
//   FOLIOSET HELP 1            the first line, exactly
//   == id | Title              starts a topic; the first topic is the contents
//   text                       lines of a paragraph, up to a blank line
//   - text                     an entry of a list
//   ## text                    a heading inside the topic
//       text                   four blanks in front: shown as it stands
//   [[id|text]] or [[id]]      a link to a topic (the second shows its title)
// Lines before the first topic are notes for the writer and are not shown.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <limits>
#include <string_view>

namespace platform::qt {

inline constexpr char kHelpFormatLine[] = "FOLIOSET HELP 1";

struct HelpTopic {
  QString id;
  QString title;
  // The title's length as the reader counts characters: a page that leaves
  // out a link showing the title counts it without walking it again.
  qsizetype titleCharacters = 0;
  // The body as written, its lines and their ends: a view of the book's
  // text, so that a topic of a million short lines costs no more than its
  // text.
  QStringView body;
};

// A book is read once and not changed: its topics' bodies are views of
// its text, and its table of places holds views of the topics' own ids. It
// moves but is not copied, so that no copy can detach from what the views
// see.
struct HelpBook {
  HelpBook() = default;
  HelpBook(HelpBook&&) = default;
  HelpBook& operator=(HelpBook&&) = default;
  HelpBook(const HelpBook&) = delete;
  HelpBook& operator=(const HelpBook&) = delete;

  QString text;             // the whole file, which the topics' bodies view
  QList<HelpTopic> topics;  // the first is the contents
  // Each id's place in topics, the first topic of two with one id: a page
  // or a search looks a topic up for every link it meets, so a lookup
  // must not walk the topics. The keys are views, not strings: a table of
  // hundreds of thousands of strings took longer to free than to fill.
  QHash<QStringView, qsizetype> places;
  // Why the viewer cannot show the text as topics; empty when it can.
  QString problem;
  // The topic of the id; nullptr when none has it (the first of two wins).
  const HelpTopic* Find(QStringView id) const;
};

// The topics of a help text; a text not of the format gets a problem and
// no topics.
HelpBook ParseHelp(const QString& text);
// ParseHelp of the file; a file that cannot be read, or is too large to be
// a help file, gets a problem that says so.
HelpBook ReadHelpFile(std::string_view path);

// How much of a topic one page shows at most. The browser takes seconds
// to lay out a page of a hundred thousand links or list entries, so a
// topic longer than this shows its first part and a line telling how much
// of it is left out.
struct PageLimits {
  qsizetype links;
  qsizetype blocks;      // headings, paragraphs, list entries, verbatim lines
  qsizetype characters;  // of the text shown, the texts of links included
};
// Many times the longest topic of the manual, and a page the browser lays
// out at once.
inline constexpr PageLimits kPageLimits{1000, 1000, 50000};
inline constexpr PageLimits kWholeTopics{std::numeric_limits<qsizetype>::max(),
                                         std::numeric_limits<qsizetype>::max(),
                                         std::numeric_limits<qsizetype>::max()};

// The topic as an HTML page: its text escaped, its links to scheme:id;
// as much of it as the limits let a page show.
QString TopicHtml(const HelpBook& book, const HelpTopic& topic, const QString& scheme,
                  const PageLimits& limits = kPageLimits);
// The first length characters of text, or one fewer where the last would
// split a pair of surrogates.
QString StartOf(QStringView text, qsizetype length);
// "1 <one>" or "<count> <many>", the count written with group separators
// as the viewer's pages write every count.
QString CountOf(qsizetype count, const char* one, const char* many);
// The topics whose title or text holds every word, case aside, in order. A
// link's text is searched where it stands, but a title that links show is
// searched once, however many links show it.
QList<const HelpTopic*> SearchTopics(const HelpBook& book, const QString& words);

}  // namespace platform::qt
