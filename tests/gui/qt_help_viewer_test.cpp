// The help viewer on Qt: the shipped manual with its contents, a link
// clicked, Back and Forward, search; the viewer's own page; files it cannot
// show as topics, each with a clear message and none of their content.
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <string>

#include "large_help.h"
#include "platform/help.h"
#include "platform/qt/help/help_book.h"
#include "platform/qt/help/help_viewer.h"
#include "qt_fixture.h"
#include "screen_reader.h"

namespace {

using platform::HelpPage;

// Runs the help viewer on the shipped manual and on small files written to temporary folders, and
// checks the text a reader would see. The fixture's Open shows a file through
// platform::ShowHelpFile, then finds the viewer window and its page; clicks and searches go to the
// viewer's widgets, and the result is read back as plain text. Open must come before the other
// helpers, because they use the pointers it sets. One test does without the window and checks the
// links of the parsed manual directly.
void WriteFile(const std::string& path, const std::string& bytes) {
  // The file closes when the function returns, which flushes it, so a viewer opened afterwards
  // reads all the bytes.
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
            static_cast<qint64>(bytes.size()));
}

class HelpViewerTest : public testing::Test {
 protected:
  void Open(const std::string& path, HelpPage page) {
    platform::ShowHelpFile(platform::kNoWindow, path, page);
    viewer_ = platform::qt::HelpViewerWindow();
    ASSERT_NE(viewer_, nullptr);
    page_ = viewer_->findChild<QTextBrowser*>("page");
    ASSERT_NE(page_, nullptr);
  }
  QString Shown() const { return page_->toPlainText(); }
  // Buttons are found by object name, as are the page and the search line. Renaming one in the
  // viewer means renaming it here, since findChild would return null.
  QPushButton* Button(const char* name) const { return viewer_->findChild<QPushButton*>(name); }

  // Clicks the link to href where the page shows it, as the user would.
  void ClickLink(const QString& href) {
    for (QTextBlock block = page_->document()->begin(); block.isValid(); block = block.next()) {
      for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        if (fragment.fragment().charFormat().anchorHref() != href) continue;
        QTextCursor cursor(page_->document());
        // One past the start puts the cursor between the link's first two characters, so the click
        // lands inside the link and not on its edge.
        cursor.setPosition(fragment.fragment().position() + 1);
        QPoint at = page_->cursorRect(cursor).center();
        // cursorRect counts from the viewport, so the click goes there. The function returns at
        // once because following the link can replace the document that the loops are walking.
        QTest::mouseClick(page_->viewport(), Qt::LeftButton, {}, at);
        return;
      }
    }
    // Reached only if no fragment has this href. The failure is recorded with the page's text, and
    // the test goes on.
    ADD_FAILURE() << "no link to " << href.toStdString() << " on\n" << Shown().toStdString();
  }

  void Search(const QString& words) {
    auto* line = viewer_->findChild<QLineEdit*>("words");
    line->setText(words);
    QTest::keyClick(line, Qt::Key_Return);
  }

  QWidget* viewer_ = nullptr;
  QTextBrowser* page_ = nullptr;
};

TEST_F(HelpViewerTest, TheManualOpensOnItsContentsBesideTheProgram) {
  Open(FOLIOSET_MANUAL, HelpPage::Contents);
  // Open returned with the window up and nothing modal holding the program.
  EXPECT_TRUE(viewer_->isVisible());
  EXPECT_TRUE(viewer_->isWindow());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(viewer_->windowTitle(), "Folioset Help - Folio.hlp");
  EXPECT_TRUE(Shown().startsWith("Folioset Help: Contents")) << Shown().toStdString();
  EXPECT_FALSE(Shown().contains("These lines before the first topic"));
  EXPECT_FALSE(Button("back")->isEnabled());

  ClickLink("help:read");
  EXPECT_TRUE(Shown().startsWith("Read\n")) << Shown().toStdString();
  EXPECT_TRUE(Shown().contains("Reads an index file into memory."));
  ASSERT_TRUE(Button("back")->isEnabled());
  ClickLink("help:clear");  // a link inside a topic
  EXPECT_TRUE(Shown().startsWith("Clear\n")) << Shown().toStdString();

  // The history is Contents, Read, Clear with Clear showing. Two steps back reach Contents, where
  // Back has nothing left, and one step forward gives Read, not Clear.
  QTest::mouseClick(Button("back"), Qt::LeftButton);
  QTest::mouseClick(Button("back"), Qt::LeftButton);
  EXPECT_TRUE(Shown().startsWith("Folioset Help: Contents"));
  EXPECT_FALSE(Button("back")->isEnabled());
  ASSERT_TRUE(Button("forward")->isEnabled());
  QTest::mouseClick(Button("forward"), Qt::LeftButton);
  EXPECT_TRUE(Shown().startsWith("Read\n"));
}

TEST_F(HelpViewerTest, AScreenReaderFindsEveryControlNamedAndReadsThePage) {
  Open(FOLIOSET_MANUAL, HelpPage::Contents);
  std::vector<qt_test::Accessible> controls;
  for (const qt_test::Accessible& object : qt_test::Tree(viewer_)) {
    if (object.role == QAccessible::Button || object.role == QAccessible::EditableText) {
      controls.push_back({object.role, object.name, ""});
    }
  }
  EXPECT_EQ(controls, (std::vector<qt_test::Accessible>{
                          {QAccessible::Button, "Contents", ""},
                          {QAccessible::Button, "Back", ""},
                          {QAccessible::Button, "Forward", ""},
                          {QAccessible::Button, "Using Help", ""},
                          {QAccessible::EditableText, "Words to search for", ""},
                          {QAccessible::Button, "Search", ""},
                      }));
  QAccessibleTextInterface* page = QAccessible::queryAccessibleInterface(page_)->textInterface();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->text(0, page->characterCount()).startsWith("Folioset Help: Contents"));
}

// The texts of the page's links, in order.
QStringList LinkTexts(const QTextDocument* page) {
  QStringList texts;
  for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      if (fragment.fragment().charFormat().isAnchor()) texts << fragment.fragment().text();
    }
  }
  return texts;
}

TEST_F(HelpViewerTest, AScreenReaderHearsEachLinkTabbedToAndTheTitleOfThePageItOpens) {
  qt_test::Listener listener;
  if (!qt_test::Listener::Active()) GTEST_SKIP() << "no way to switch accessibility on";
  Open(FOLIOSET_MANUAL, HelpPage::Contents);
  ASSERT_TRUE(QTest::qWaitForWindowActive(viewer_));
  const QStringList links = LinkTexts(page_->document());
  ASSERT_GE(links.size(), 2);
  page_->setFocus(Qt::OtherFocusReason);
  qt_test::Listener::Forget();
  std::vector<QAccessibleInterface*> reached;
  for (int i = 0; i < 2; ++i) {
    QTest::keyClick(page_, Qt::Key_Tab);
    QTest::qWait(20);
    std::vector<qt_test::Heard> focus = qt_test::Listener::Of({QAccessible::Focus});
    ASSERT_FALSE(focus.empty()) << "Tab " << i + 1;
    EXPECT_EQ(focus.back().about, (qt_test::Accessible{QAccessible::Link, links[i], ""}));
    qt_test::Listener::Forget();
  }
  QTest::keyClick(page_, Qt::Key_Return);
  QTest::qWait(20);
  const QString title = page_->document()->firstBlock().text();
  EXPECT_EQ(title, links[1]) << "the link led to its topic";
  std::vector<qt_test::Heard> shown = qt_test::Listener::Of({QAccessible::ObjectShow});
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().about, (qt_test::Accessible{QAccessible::Notification, title, ""}));
}

// The search line tells of its focus before it selects its text, so that
// the reader takes the focus to it and speaks it.
TEST_F(HelpViewerTest, TheSearchLineIsHeardTakingTheFocusBeforeItsSelection) {
  qt_test::Listener listener;
  if (!qt_test::Listener::Active()) GTEST_SKIP() << "no way to switch accessibility on";
  Open(FOLIOSET_MANUAL, HelpPage::Contents);
  ASSERT_TRUE(QTest::qWaitForWindowActive(viewer_));
  auto* line = viewer_->findChild<QLineEdit*>("words");
  line->setText("index");
  Button("using-help")->setFocus(Qt::OtherFocusReason);
  qt_test::Listener::Forget();
  QTest::keyClick(Button("using-help"), Qt::Key_Tab);
  QTest::qWait(20);
  ASSERT_TRUE(line->hasFocus());
  EXPECT_EQ(line->selectedText(), "index") << "Tab still selects the words";
  std::vector<QAccessible::Event> kinds;
  for (const qt_test::Heard& h : qt_test::Listener::Of(
           {QAccessible::Focus, QAccessible::TextSelectionChanged, QAccessible::TextCaretMoved})) {
    if (h.about.name == "Words to search for") kinds.push_back(h.kind);
  }
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds.front(), QAccessible::Focus);
}

TEST_F(HelpViewerTest, SearchListsTheTopicsThatHoldEveryWord) {
  Open(FOLIOSET_MANUAL, HelpPage::Contents);
  // Capitals and the double blank are deliberate: the search ignores case and splits at blanks,
  // and the page repeats the words with a single blank between them.
  Search("BACKUP  extension");
  EXPECT_TRUE(Shown().contains("Topics that hold all of: BACKUP extension"))
      << Shown().toStdString();
  EXPECT_TRUE(Shown().contains("Write\n")) << Shown().toStdString();
  EXPECT_TRUE(Shown().contains("The index file")) << Shown().toStdString();
  EXPECT_FALSE(Shown().contains("Size")) << Shown().toStdString();
  ClickLink("help:file-format");
  EXPECT_TRUE(Shown().startsWith("The index file\n"));
  // The list of results is a page in the history like a topic, so Back returns to it.
  QTest::mouseClick(Button("back"), Qt::LeftButton);
  EXPECT_TRUE(Shown().contains("Topics that hold all of"));

  // A topic must hold all the words, so one that occurs nowhere empties the list even though
  // "backup" alone has matches.
  Search("backup zeppelin");
  EXPECT_TRUE(Shown().contains("No topic holds all of: backup zeppelin")) << Shown().toStdString();
}

TEST_F(HelpViewerTest, HelpOnHelpIsTheViewersOwnPageAndContentsLeadsToTheManual) {
  Open(FOLIOSET_MANUAL, HelpPage::UsingHelp);
  EXPECT_TRUE(Shown().startsWith("Using Help\n")) << Shown().toStdString();
  EXPECT_TRUE(Shown().contains("Searching"));
  // The viewer was opened straight on its own page, yet the manual must be at hand for this
  // button.
  QTest::mouseClick(Button("contents"), Qt::LeftButton);
  EXPECT_TRUE(Shown().startsWith("Folioset Help: Contents"));
  QTest::mouseClick(Button("using-help"), Qt::LeftButton);
  EXPECT_TRUE(Shown().startsWith("Using Help\n"));
}

TEST(HelpManualTest, EveryLinkOfTheManualLeadsToOneOfItsTopics) {
  platform::qt::HelpBook book = platform::qt::ReadHelpFile(FOLIOSET_MANUAL);
  ASSERT_TRUE(book.problem.isEmpty()) << book.problem.toStdString();
  // The first group captures the topic id alone, without the "help:" prefix, which is the form
  // Find expects.
  const QRegularExpression link("href=\"help:([^\"]*)\"");
  int links = 0;
  for (const platform::qt::HelpTopic& topic : book.topics) {
    QString html = platform::qt::TopicHtml(book, topic, "help");
    for (const auto& match : link.globalMatch(html)) {
      ++links;
      EXPECT_NE(book.Find(match.captured(1)), nullptr)
          << topic.id.toStdString() << " links to " << match.captured(1).toStdString();
    }
  }
  // Without this check the test would pass with nothing examined if the links in the HTML took
  // another form than the pattern's.
  EXPECT_GT(links, 0);
}

// Each page of the manual shows its topic whole, as it would with no limit.
TEST(HelpManualTest, EveryPageOfTheManualShowsItsTopicWhole) {
  platform::qt::HelpBook book = platform::qt::ReadHelpFile(FOLIOSET_MANUAL);
  ASSERT_TRUE(book.problem.isEmpty()) << book.problem.toStdString();
  for (const platform::qt::HelpTopic& topic : book.topics) {
    const QString page = platform::qt::TopicHtml(book, topic, "help");
    EXPECT_EQ(page, platform::qt::TopicHtml(book, topic, "help", platform::qt::kWholeTopics))
        << topic.id.toStdString();
    EXPECT_FALSE(page.contains("left out")) << topic.id.toStdString();
  }
}

// A topic longer than a page's limits shows as much as they let it, and a
// line that counts what is left out: characters as the reader counts them,
// and the links among them.
TEST(HelpPageTest, ALongTopicShowsItsFirstPartAndCountsTheRest) {
  const platform::qt::HelpBook book = platform::qt::ParseHelp(
      "FOLIOSET HELP 1\n"
      "== links | L\n"
      "[[b]] [[b|two]] [[b|three]] tail\n"
      "== text | T\n"
      "abcdef\xF0\x9F\x98\x80gh\n"  // a character of two UTF-16 units
      "== list | List\n"
      "- one\n"
      "- two\n"
      "- x\n"
      "== verbatim | V\n"
      "    one\n"
      "    two\n"
      "and [[b]]\n"
      "== b | Bee\n");
  struct Case {
    const char* id;
    platform::qt::PageLimits limits;
    const char* shown;  // the page's text, but for its last line
    const char* rest;   // what the last line says is left out; "" for none
  };
  const Case cases[] = {
      {"links", {2, 100, 100}, "L\nBee two ", "10 more characters of text with 1 more link"},
      {"links", {3, 100, 100}, "L\nBee two three tail", ""},
      {"links", {3, 100, 12}, "L\nBee two thr", "7 more characters of text"},
      {"text", {9, 100, 7}, "T\nabcdef", "3 more characters of text"},
      {"text", {9, 100, 8}, "T\nabcdef", "3 more characters of text"},  // not half of a pair
      {"text", {9, 100, 9}, "T\nabcdef\U0001F600", "2 more characters of text"},
      {"list", {9, 3, 100}, "List\none\ntwo", "1 more character of text"},
      {"list", {9, 4, 100}, "List\none\ntwo\nx", ""},
      {"list", {9, 100, 7}, "List\none", "4 more characters of text"},  // no empty entry
      {"verbatim", {9, 2, 100}, "V\none", "10 more characters of text with 1 more link"},
  };
  for (const Case& c : cases) {
    const platform::qt::HelpTopic* topic = book.Find(QString(c.id));
    ASSERT_NE(topic, nullptr) << c.id;
    QTextDocument page;
    page.setHtml(platform::qt::TopicHtml(book, *topic, "help", c.limits));
    QString expected = c.shown;
    if (*c.rest != '\0') {
      expected += QString(
                      "\nThis page shows the first part of a long topic; the rest of it, %1, is "
                      "left out here.")
                      .arg(c.rest);
    }
    EXPECT_EQ(page.toPlainText(), expected)
        << c.id << " " << c.limits.links << "/" << c.limits.blocks << "/" << c.limits.characters;
  }
}

// Each topic's body runs from the line after its own to the line before
// the next, in a file of CR LF lines too, and the last topic's to the end,
// its line the file's last without an end of its own.
TEST(HelpPageTest, EachTopicShowsTheLinesBetweenItAndTheNext) {
  const platform::qt::HelpBook book = platform::qt::ParseHelp(
      "FOLIOSET HELP 1\r\nnotes\r\n== a\r\n== b | B\r\none\r\n\r\n- two\r\n== c");
  ASSERT_EQ(book.topics.size(), 3);
  const char* const shown[] = {"a", "B\none\ntwo", "c"};
  for (qsizetype n = 0; n < book.topics.size(); ++n) {
    QTextDocument page;
    page.setHtml(platform::qt::TopicHtml(book, book.topics[n], "help"));
    EXPECT_EQ(page.toPlainText(), shown[n]) << n;
  }
}

TEST_F(HelpViewerTest, FilesItCannotShowAsTopicsGetAClearMessage) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string base = folder.path().toStdString() + "/";
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  // A help file of another program: a binary header, then its own text.
  const std::string foreign =
      std::string("?_\x03\x00\x10\x00\x00\x00", 8) + "Contents of AnotherApp";
  // The first three files lack the opening line "FOLIOSET HELP 1"; bare.hlp has it but no "=="
  // line, so its message differs. The explicit length of 8 in foreign keeps the zero bytes, at the
  // first of which a plain C string would end.
  const Case cases[] = {
      {"foreign.hlp", foreign, "This file is not a Folioset help file"},
      {"text.hlp", "Help for another program\n== contents | Contents\n",
       "This file is not a Folioset help file"},
      {"empty.hlp", "", "This file is not a Folioset help file"},
      {"bare.hlp", "FOLIOSET HELP 1\nonly notes, no topic\n", "This help file holds no topics."},
      {"missing.hlp", "", "The help file cannot be read: No such file or directory."},
  };
  for (const Case& c : cases) {
    // missing.hlp is never written, so its message comes from the failure to read it.
    if (std::string(c.name) != "missing.hlp") WriteFile(base + c.name, c.bytes);
    Open(base + c.name, HelpPage::Contents);
    EXPECT_TRUE(Shown().startsWith("The help file cannot be shown\n")) << c.name;
    EXPECT_TRUE(Shown().contains(c.message)) << c.name << ": " << Shown().toStdString();
    EXPECT_TRUE(Shown().contains(QString::fromStdString(base + c.name))) << c.name;
    EXPECT_FALSE(Shown().contains("AnotherApp")) << c.name;
    // The viewer's own page is there whatever the file.
    QTest::mouseClick(Button("using-help"), Qt::LeftButton);
    EXPECT_TRUE(Shown().startsWith("Using Help\n")) << c.name;
  }
}

TEST_F(HelpViewerTest, TheFilesTextIsShownAsWrittenNeverObeyedAsMarkup) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string path = folder.path().toStdString() + "/Folio.hlp";
  // The text starts with a UTF-8 byte order mark and ends its lines with CR LF; neither may keep
  // the first line from being recognised or show up on the page.
  WriteFile(path,
            "\xEF\xBB\xBF"
            "FOLIOSET HELP 1\r\n"
            "== start | <i>Start</i> & go\r\n"
            "Text with <b>tags</b> &amp; a [[gone|link to nowhere]]\r\n"
            "and its second line.\r\n"
            "\r\n"
            "- an entry\r\n"
            "    verbatim   <blanks>\r\n"
            "== start | A second topic of the same id\r\n");
  Open(path, HelpPage::Contents);
  // The two text lines join into one paragraph, and the link shows only its label. The entry loses
  // its dash and the verbatim line its indent, but not its inner blanks. Tags and "&amp;" stay as
  // typed.
  EXPECT_EQ(Shown().toStdString(),
            "<i>Start</i> & go\n"
            "Text with <b>tags</b> &amp; a link to nowhere and its second line.\n"
            "an entry\n"
            "verbatim   <blanks>");
  // A link whose topic does not exist can still be clicked, and leads to a page that names the id.
  ClickLink("help:gone");
  EXPECT_TRUE(Shown().contains("The help file has no topic \"gone\".")) << Shown().toStdString();
}

TEST_F(HelpViewerTest, OpeningAgainReadsTheFileAgainWithAFreshHistory) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string path = folder.path().toStdString() + "/Folio.hlp";
  WriteFile(path, "FOLIOSET HELP 1\n== a | First\n[[b]]\n== b | Second\n");
  Open(path, HelpPage::Contents);
  ClickLink("help:b");
  WriteFile(path, "FOLIOSET HELP 1\n== a | First, rewritten\n");
  Open(path, HelpPage::Contents);
  EXPECT_EQ(Shown(), "First, rewritten");
  // A history kept from the first opening would offer a way back to topics of the old text, such
  // as "b", which the rewritten file no longer has.
  EXPECT_FALSE(Button("back")->isEnabled());
}

// A file near the size limit of 300,000 topics, the contents linking to
// 100,000 of them by id alone (so that each link shows the title of its
// topic, looked up), and a word in every topic: it opens on its contents
// and its search finds the one topic of another word. Every link and every
// topic searched looks a topic up, so a lookup that walked the topics
// would take hours here; and a page of every link or every topic found
// would take the browser seconds to lay out, so each shows its first part
// and says how much is left out.
TEST_F(HelpViewerTest, AHelpFileOfManyTopicsAndLinksOpensAndSearches) {
  constexpr int kTopics = 300000;
  constexpr int kLinks = 100000;
  constexpr int kLinksALine = 100;
  std::string text = large_help::Text(kTopics, kLinks, kLinksALine);
  text += "zeppelin\n";  // in the last topic only
  ASSERT_LT(text.size(), 4u << 20) << "within the viewer's size limit";
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string path = folder.path().toStdString() + "/Folio.hlp";
  WriteFile(path, text);

  Open(path, HelpPage::Contents);
  const QString shown = Shown();
  EXPECT_TRUE(shown.startsWith("Contents\nx 1 4 7 ")) << shown.left(200).toStdString();
  // A link without a text shows the title of its topic: here its id. The
  // page holds the first thousand links.
  const int shownLinks = static_cast<int>(platform::qt::kPageLimits.links);
  EXPECT_TRUE(shown.contains(" " + large_help::TopicId(3 * (shownLinks - 1) + 1) + "\n"))
      << "the last link shown";
  EXPECT_FALSE(shown.contains(" " + large_help::TopicId(3 * shownLinks + 1) + " "))
      << "the first link left out";
  // What is left out: the ids of the other links and the blanks between them.
  qsizetype leftCharacters = 0;
  for (int k = shownLinks; k < kLinks; ++k) {
    leftCharacters += large_help::TopicId(3 * k + 1).size() + ((k + 1) % kLinksALine == 0 ? 0 : 1);
  }
  EXPECT_TRUE(shown.endsWith("This page shows the first part of a long topic; the rest of it, " +
                             QLocale(QLocale::English).toString(leftCharacters) +
                             " more characters of text with 99,000 more links, is left out here."))
      << shown.right(300).toStdString();

  Search("ZEPPELIN");
  EXPECT_TRUE(Shown().contains("Topics that hold all of: ZEPPELIN")) << Shown().toStdString();
  EXPECT_TRUE(Shown().endsWith("\n" + large_help::TopicId(kTopics - 1))) << Shown().toStdString();

  Search("x");
  const QStringList lines = Shown().split('\n');
  ASSERT_EQ(lines.size(), 2 + 200 + 1) << Shown().left(300).toStdString();
  EXPECT_EQ(lines[1], "Topics that hold all of: x");
  EXPECT_EQ(lines[2], "Contents");
  EXPECT_EQ(lines[201], large_help::TopicId(199));
  EXPECT_EQ(lines[202],
            "299,800 more topics hold all of the words and are left out here; add a word to "
            "narrow the search.");
}

// Files of many links to one topic of a long title, near the size limit
// and a smaller one: each link shows the whole title, so that the contents
// reads as hundreds of billions of characters. The page shows its first
// part and counts the rest, the linked topic shows its title, and a search
// finds a word in the title, and one across the joint of two links,
// where the page would show it.
TEST_F(HelpViewerTest, LinksToALongTitleOpenAndSearchAsTheyRead) {
  struct Case {
    int links;
    int titleLength;
    int linksALine;
  };
  const Case cases[] = {{630000, 1000000, 630000}, {100000, 10000, 100}};
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string path = folder.path().toStdString() + "/Folio.hlp";
  const qsizetype pageCharacters = platform::qt::kPageLimits.characters;
  const QString contents = "Contents";
  for (const Case& c : cases) {
    const std::string text = large_help::TitleLinks(c.links, c.titleLength, c.linksALine);
    ASSERT_LT(text.size(), 4u << 20) << "within the viewer's size limit";
    WriteFile(path, text);
    const QString title = QString::fromStdString(large_help::LongTitle(c.titleLength));

    Open(path, HelpPage::Contents);
    // The page is full: its heading and the titles of its first links.
    const qsizetype titleCharacters = pageCharacters - contents.size();
    const qsizetype shownLinks = (titleCharacters + c.titleLength - 1) / c.titleLength;
    const qsizetype left = qsizetype{c.links} * c.titleLength - titleCharacters;
    const QString leftOut =
        "This page shows the first part of a long topic; the rest of it, " +
        QLocale(QLocale::English).toString(left) + " more characters of text with " +
        QLocale(QLocale::English).toString(c.links - shownLinks) + " more links, is left out here.";
    QString shown = Shown();
    EXPECT_TRUE(shown.startsWith(contents + "\n" + title.left(100))) << c.links;
    EXPECT_TRUE(shown.endsWith("\n" + leftOut))
        << c.links << ": " << shown.right(200).toStdString();

    ClickLink("help:t");
    shown = Shown();
    if (c.titleLength <= pageCharacters) {
      EXPECT_EQ(shown, title) << c.links;
    } else {
      EXPECT_EQ(shown, title.left(pageCharacters) +
                           "\nThis page shows the first part of a long topic; the rest of it, " +
                           QLocale(QLocale::English).toString(c.titleLength - pageCharacters) +
                           " more characters of text, is left out here.")
          << c.links;
    }

    const QString listedTitle = title.left(199) + "\u2026";
    struct Query {
      const char* words;
      QStringList found;  // the titles listed
    };
    const Query queries[] = {
        {"HEAD", {contents, listedTitle}}, {"tailhead", {contents}},  // across two links
        {"tailhead wwwww", {contents}},    {"headtail", {}},         {"zeppelin", {}},
    };
    for (const Query& query : queries) {
      Search(query.words);
      const QStringList expected =
          QStringList({"Search", QString(query.found.isEmpty() ? "No topic holds all of: "
                                                               : "Topics that hold all of: ") +
                                     query.words}) +
          query.found;
      EXPECT_EQ(Shown().toStdString(), expected.join('\n').toStdString())
          << c.links << " " << query.words;
    }
  }
}

// A word is found in a line as the page shows it, however its pieces run:
// across a link and the text beside it, across pieces shorter than itself,
// but never across two lines.
TEST(HelpSearchTest, AWordIsFoundAcrossThePiecesOfALine) {
  const platform::qt::HelpBook book = platform::qt::ParseHelp(
      "FOLIOSET HELP 1\n"
      "== joined | J\n"
      "foo[[b]] [[b|x]]y[[b|z]][[b]][[b]] [[nowhere]]\n"
      "left\n"
      "right\n"
      "== b | Bee\n"
      "== pets | P\n"
      "[[c]][[d]][[c]]\n"
      "== c | Cat\n"
      "== d | Dog\n");
  struct Case {
    const char* words;
    const char* found;  // the ids, each followed by a blank
  };
  const Case cases[] = {
      {"fooBee", "joined "},
      {"xyz", "joined "},
      {"zbeebee", "joined "},
      {"bee", "joined b "},
      {"yzbee xy", "joined "},
      {"beebeebee", ""},
      {"nowhere", "joined "},
      {"leftright", ""},
      {"foo bee left right", "joined "},
      {"foobee xyzbeebee zeppelin", ""},
      // Titles as long as the joint's reach, each pair of them looked at once.
      {"tdog", "pets "},
      {"gcat", "pets "},
      {"catcat", ""},
      {"dogcat TDOG", "pets "},
      {"cat", "pets c "},
      {"catdogcat", "pets "},
  };
  for (const Case& c : cases) {
    QString found;
    for (const platform::qt::HelpTopic* topic : platform::qt::SearchTopics(book, c.words)) {
      found += topic->id + " ";
    }
    EXPECT_EQ(found, c.found) << c.words;
  }
}

// A search lists two hundred topics at most and tells how many more there
// are; a title too long for the list is cut, and says so.
TEST_F(HelpViewerTest, ASearchOfManyTopicsListsTheFirstAndCountsTheRest) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string path = folder.path().toStdString() + "/Folio.hlp";
  const std::string longTitle = "Long " + std::string(300, 'w');
  struct Case {
    int topics;
    const char* last;  // the page's last line
  };
  const Case cases[] = {
      {200, "t199"},
      {201,
       "1 more topic holds all of the words and is left out here; add a word to narrow "
       "the search."},
      {202,
       "2 more topics hold all of the words and are left out here; add a word to narrow "
       "the search."},
  };
  for (const Case& c : cases) {
    std::string text = "FOLIOSET HELP 1\n== t0 | " + longTitle + "\nword\n";
    for (int n = 1; n < c.topics; ++n) text += "== t" + std::to_string(n) + "\nword\n";
    WriteFile(path, text);
    Open(path, HelpPage::Contents);
    Search("word");
    const QStringList lines = Shown().split('\n');
    ASSERT_GE(lines.size(), 3) << c.topics;
    EXPECT_EQ(lines[2], QString::fromStdString(longTitle.substr(0, 199)) + "\u2026") << c.topics;
    EXPECT_EQ(lines.size(), 2 + 200 + (c.topics > 200 ? 1 : 0)) << c.topics;
    EXPECT_EQ(lines.last(), c.last) << c.topics;
  }
}

// Esc and Ctrl+W close the viewer from the keyboard, wherever its focus is.
TEST_F(HelpViewerTest, EscAndCtrlWCloseTheViewer) {
  const QKeyCombination keys[] = {QKeyCombination(Qt::Key_Escape),
                                  QKeyCombination(Qt::ControlModifier, Qt::Key_W)};
  for (QKeyCombination key : keys) {
    for (const char* focus : {"page", "words"}) {
      Open(FOLIOSET_MANUAL, HelpPage::Contents);
      ASSERT_TRUE(QTest::qWaitForWindowActive(viewer_));
      QWidget* widget = viewer_->findChild<QWidget*>(focus);
      ASSERT_NE(widget, nullptr);
      widget->setFocus();
      QTest::keyClick(widget, key.key(), key.keyboardModifiers());
      EXPECT_FALSE(viewer_->isVisible())
          << QKeySequence(key).toString().toStdString() << " in " << focus;
    }
  }
}

// The manual says where Help finds it, what the DOS prompt and Free Space
// do, and where the recovery copies of unsaved changes are, from its
// contents.
TEST(HelpManualTest, TheManualTellsWhereHelpLooksWhatTheDiskJobsShowAndWhereChangesAreKept) {
  platform::qt::HelpBook book = platform::qt::ReadHelpFile(FOLIOSET_MANUAL);
  ASSERT_TRUE(book.problem.isEmpty()) << book.problem.toStdString();
  auto topicText = [&book](const char* id) {
    const platform::qt::HelpTopic* topic = book.Find(QString(id));
    return topic == nullptr ? QString() : topic->body.toString().simplified();
  };
  EXPECT_TRUE(topicText("help").contains("share/folioset/Folio.hlp")) << "where Help looks";
  const QString dos = topicText("dos");
  EXPECT_TRUE(dos.contains("working folder")) << dos.toStdString();
  EXPECT_TRUE(dos.contains("Directory [Change] does not")) << dos.toStdString();
  EXPECT_FALSE(dos.contains("current folder")) << dos.toStdString();
  const QString utilities = topicText("utilities");
  EXPECT_TRUE(utilities.contains("Free Space: lists the mounted drives"))
      << utilities.toStdString();
  const QString unsaved = topicText("unsaved");
  EXPECT_TRUE(unsaved.contains("~/.local/state/folioset/")) << unsaved.toStdString();
  EXPECT_TRUE(unsaved.contains("folioset-cli recover --list")) << unsaved.toStdString();
  EXPECT_TRUE(topicText("contents").contains("[[unsaved]]"));
}

}  // namespace
