// The help viewer on Qt: the shipped manual with its contents, a link
// clicked, Back and Forward, search; the viewer's own page; files it cannot
// show as topics, each with a clear message and none of their content.
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <string>

#include "platform/help.h"
#include "platform/qt/help/help_book.h"
#include "platform/qt/help/help_viewer.h"
#include "qt_fixture.h"
#include "screen_reader.h"

namespace {

using platform::HelpPage;

void WriteFile(const std::string& path, const std::string& bytes) {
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
  QPushButton* Button(const char* name) const { return viewer_->findChild<QPushButton*>(name); }

  // Clicks the link to href where the page shows it, as the user would.
  void ClickLink(const QString& href) {
    for (QTextBlock block = page_->document()->begin(); block.isValid(); block = block.next()) {
      for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        if (fragment.fragment().charFormat().anchorHref() != href) continue;
        QTextCursor cursor(page_->document());
        cursor.setPosition(fragment.fragment().position() + 1);
        QPoint at = page_->cursorRect(cursor).center();
        QTest::mouseClick(page_->viewport(), Qt::LeftButton, {}, at);
        return;
      }
    }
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

TEST_F(HelpViewerTest, SearchListsTheTopicsThatHoldEveryWord) {
  Open(FOLIOSET_MANUAL, HelpPage::Contents);
  Search("BACKUP  extension");
  EXPECT_TRUE(Shown().contains("Topics that hold all of: BACKUP extension"))
      << Shown().toStdString();
  EXPECT_TRUE(Shown().contains("Write\n")) << Shown().toStdString();
  EXPECT_TRUE(Shown().contains("The index file")) << Shown().toStdString();
  EXPECT_FALSE(Shown().contains("Size")) << Shown().toStdString();
  ClickLink("help:file-format");
  EXPECT_TRUE(Shown().startsWith("The index file\n"));
  QTest::mouseClick(Button("back"), Qt::LeftButton);
  EXPECT_TRUE(Shown().contains("Topics that hold all of"));

  Search("backup zeppelin");
  EXPECT_TRUE(Shown().contains("No topic holds all of: backup zeppelin")) << Shown().toStdString();
}

TEST_F(HelpViewerTest, HelpOnHelpIsTheViewersOwnPageAndContentsLeadsToTheManual) {
  Open(FOLIOSET_MANUAL, HelpPage::UsingHelp);
  EXPECT_TRUE(Shown().startsWith("Using Help\n")) << Shown().toStdString();
  EXPECT_TRUE(Shown().contains("Searching"));
  QTest::mouseClick(Button("contents"), Qt::LeftButton);
  EXPECT_TRUE(Shown().startsWith("Folioset Help: Contents"));
  QTest::mouseClick(Button("using-help"), Qt::LeftButton);
  EXPECT_TRUE(Shown().startsWith("Using Help\n"));
}

TEST(HelpManualTest, EveryLinkOfTheManualLeadsToOneOfItsTopics) {
  platform::qt::HelpBook book = platform::qt::ReadHelpFile(FOLIOSET_MANUAL);
  ASSERT_TRUE(book.problem.isEmpty()) << book.problem.toStdString();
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
  EXPECT_GT(links, 0);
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
  const Case cases[] = {
      {"foreign.hlp", foreign, "This file is not a Folioset help file"},
      {"text.hlp", "Help for another program\n== contents | Contents\n",
       "This file is not a Folioset help file"},
      {"empty.hlp", "", "This file is not a Folioset help file"},
      {"bare.hlp", "FOLIOSET HELP 1\nonly notes, no topic\n", "This help file holds no topics."},
      {"missing.hlp", "", "The help file cannot be read: No such file or directory."},
  };
  for (const Case& c : cases) {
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
  EXPECT_EQ(Shown().toStdString(),
            "<i>Start</i> & go\n"
            "Text with <b>tags</b> &amp; a link to nowhere and its second line.\n"
            "an entry\n"
            "verbatim   <blanks>");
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
  EXPECT_FALSE(Button("back")->isEnabled());
}

// A file near the size limit of 300,000 topics, the contents linking to
// 100,000 of them by id alone (so that each link shows the title of its
// topic, looked up): it opens on its contents and its search finds the
// one topic of a word. Every link and every topic searched looks a topic
// up, so a lookup that walked the topics would take hours here.
TEST_F(HelpViewerTest, AHelpFileOfManyTopicsAndLinksOpensAndSearches) {
  constexpr int kTopics = 300000;
  constexpr int kLinks = 100000;
  constexpr int kLinksALine = 100;
  auto id = [](int n) { return QString::number(n, 36).toStdString(); };
  std::string text = "FOLIOSET HELP 1\n== contents | Contents\n";
  for (int k = 0; k < kLinks; ++k) {
    text += "[[" + id(3 * k + 1) + "]]";
    text += (k + 1) % kLinksALine == 0 ? "\n" : " ";
  }
  for (int n = 1; n < kTopics; ++n) text += "== " + id(n) + "\n";
  text += "zeppelin\n";  // in the last topic only
  ASSERT_LT(text.size(), 4u << 20) << "within the viewer's size limit";
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string path = folder.path().toStdString() + "/Folio.hlp";
  WriteFile(path, text);

  Open(path, HelpPage::Contents);
  const QString shown = Shown();
  EXPECT_TRUE(shown.startsWith("Contents\n")) << shown.left(200).toStdString();
  // A link without a text shows the title of its topic: here its id.
  EXPECT_TRUE(shown.contains(" " + QString::fromStdString(id(3 * (kLinks - 1) + 1))))
      << "the last link";
  Search("ZEPPELIN");
  EXPECT_TRUE(Shown().contains("Topics that hold all of: ZEPPELIN")) << Shown().toStdString();
  EXPECT_TRUE(Shown().endsWith("\n" + QString::fromStdString(id(kTopics - 1))))
      << Shown().toStdString();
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

// The manual says where Help finds it, and what the DOS prompt and Free
// Space do.
TEST(HelpManualTest, TheManualTellsWhereHelpLooksAndWhatTheDiskJobsShow) {
  platform::qt::HelpBook book = platform::qt::ReadHelpFile(FOLIOSET_MANUAL);
  ASSERT_TRUE(book.problem.isEmpty()) << book.problem.toStdString();
  auto topicText = [&book](const char* id) {
    const platform::qt::HelpTopic* topic = book.Find(id);
    return topic == nullptr ? QString() : topic->lines.join(' ').simplified();
  };
  EXPECT_TRUE(topicText("help").contains("share/folioset/Folio.hlp")) << "where Help looks";
  const QString dos = topicText("dos");
  EXPECT_TRUE(dos.contains("working folder")) << dos.toStdString();
  EXPECT_TRUE(dos.contains("Directory [Change] does not")) << dos.toStdString();
  EXPECT_FALSE(dos.contains("current folder")) << dos.toStdString();
  const QString utilities = topicText("utilities");
  EXPECT_TRUE(utilities.contains("Free Space: lists the mounted drives"))
      << utilities.toStdString();
}

}  // namespace
