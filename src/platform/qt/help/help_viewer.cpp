// The help viewer: a window of its own, not modal, with a row of buttons,
// a search line and the page. Pages are made from the file's topics as
// they are asked for, behind addresses of three kinds: help:<id> a topic
// of the file, viewer:<id> the viewer's own page, search:<words> a list of
// found topics; the browser keeps the history of them for Back and Forward.
#include "platform/qt/help/help_viewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string_view>

#include "platform/help.h"
#include "platform/qt/help/help_accessible.h"
#include "platform/qt/help/help_book.h"
#include "platform/qt/help/help_using.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/transience.h"

namespace platform::qt {

namespace {

constexpr char kTopicScheme[] = "help";
constexpr char kViewerScheme[] = "viewer";
constexpr char kSearchScheme[] = "search";
constexpr char kWordsText[] = "Words to search for";
constexpr char kTitle[] = "Folioset Help";
constexpr int kStartWidth = 600;
constexpr int kStartHeight = 480;
// A search lists at most this many topics, each title cut to the longest
// length: a list of every topic of a large file would take the browser
// seconds to lay out, and nobody reads it.
constexpr qsizetype kMostSearchResults = 200;
constexpr qsizetype kLongestListedTitle = 200;
// Keys that close the viewer: where no window manager turns Alt+F4 into a
// close (on Wayland), the window still closes from the keyboard.
const QKeySequence kCloseKeys[] = {QKeySequence(Qt::Key_Escape),
                                   QKeySequence(Qt::CTRL | Qt::Key_W)};

QUrl Address(const QString& scheme, const QString& path) {
  QUrl url;
  url.setScheme(scheme);
  url.setPath(path);
  return url;
}

QString Notice(const QString& heading, const QString& text) {
  return "<h2>" + heading.toHtmlEscaped() + "</h2><p>" + text.toHtmlEscaped() + "</p>";
}

// A browser whose pages come from the viewer instead of from files.
class HelpBrowser : public QTextBrowser {
 public:
  explicit HelpBrowser(std::function<QString(const QUrl&)> pages, QWidget* parent)
      : QTextBrowser(parent), pages_(std::move(pages)) {}

  QVariant loadResource(int type, const QUrl& url) override {
    if (type == QTextDocument::ImageResource || type == QTextDocument::StyleSheetResource) {
      return {};  // the pages have neither
    }
    return pages_(url);
  }

 private:
  std::function<QString(const QUrl&)> pages_;
};

class HelpViewer : public QWidget {
 public:
  HelpViewer();
  void Open(const QString& path, HelpPage page);

 private:
  QPushButton* Button(const char* name, const QString& text, QHBoxLayout* row);
  QUrl ContentsAddress() const;
  QUrl UsingHelpAddress() const;
  QString Page(const QUrl& url) const;
  QString TopicPage(const QString& id) const;
  QString SearchPage(const QString& words) const;
  void Go(const QUrl& url);
  void Search();

  QString path_;
  HelpBook book_;
  const HelpBook usingHelp_ = ParseHelp(UsingHelpSource());
  HelpBrowser* browser_;
  QLineEdit* words_;
};

HelpViewer* g_viewer = nullptr;  // kept for the program's life once made

HelpViewer::HelpViewer() {
  LetStandAlone(this);
  setWindowTitle(kTitle);
  resize(kStartWidth, kStartHeight);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  QPushButton* contents = Button("contents", "&Contents", row);
  QPushButton* back = Button("back", "&Back", row);
  QPushButton* forward = Button("forward", "&Forward", row);
  QPushButton* usingHelp = Button("using-help", "&Using Help", row);
  words_ = MakeSearchLine(this);
  words_->setObjectName("words");
  words_->setPlaceholderText(kWordsText);
  words_->setAccessibleName(kWordsText);  // a screen reader reads no placeholder
  row->addWidget(words_, 1);
  QPushButton* search = Button("search", "&Search", row);
  browser_ = new HelpBrowser([this](const QUrl& url) { return Page(url); }, this);
  browser_->setObjectName("page");
  SpeakBrowser(browser_);
  layout->addWidget(browser_, 1);

  back->setEnabled(false);
  forward->setEnabled(false);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(contents, &QPushButton::clicked, this, [this] { Go(ContentsAddress()); });
  connect(usingHelp, &QPushButton::clicked, this, [this] { Go(UsingHelpAddress()); });
  connect(search, &QPushButton::clicked, this, [this] { Search(); });
  connect(words_, &QLineEdit::returnPressed, this, [this] { Search(); });
  for (const QKeySequence& keys : kCloseKeys) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
  }
}

QPushButton* HelpViewer::Button(const char* name, const QString& text, QHBoxLayout* row) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(name);
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

QUrl HelpViewer::ContentsAddress() const {
  return Address(kTopicScheme, book_.topics.isEmpty() ? QString() : book_.topics.first().id);
}

QUrl HelpViewer::UsingHelpAddress() const {
  return Address(kViewerScheme, usingHelp_.topics.first().id);
}

QString HelpViewer::Page(const QUrl& url) const {
  if (url.scheme() == kSearchScheme) return SearchPage(url.path());
  if (url.scheme() == kViewerScheme) {
    const HelpTopic* topic = usingHelp_.Find(url.path());
    return TopicHtml(usingHelp_, topic != nullptr ? *topic : usingHelp_.topics.first(),
                     kViewerScheme);
  }
  return TopicPage(url.path());
}

QString HelpViewer::TopicPage(const QString& id) const {
  if (!book_.problem.isEmpty()) {
    return Notice("The help file cannot be shown", book_.problem + " File: " + path_);
  }
  if (const HelpTopic* topic = book_.Find(id)) return TopicHtml(book_, *topic, kTopicScheme);
  return Notice("No such topic", "The help file has no topic \"" + id + "\".");
}

QString HelpViewer::SearchPage(const QString& words) const {
  const QList<const HelpTopic*> found = SearchTopics(book_, words);
  if (found.isEmpty()) return Notice("Search", "No topic holds all of: " + words);
  QString html = Notice("Search", "Topics that hold all of: " + words) + "<ul>";
  const qsizetype listed = std::min(found.size(), kMostSearchResults);
  for (qsizetype n = 0; n < listed; ++n) {
    const HelpTopic* topic = found[n];
    QString title = topic->title;
    if (title.size() > kLongestListedTitle)
      title = StartOf(title, kLongestListedTitle - 1) + "\u2026";
    html += "<li><a href=\"" +
            Address(kTopicScheme, topic->id).toString(QUrl::FullyEncoded).toHtmlEscaped() + "\">" +
            title.toHtmlEscaped() + "</a></li>";
  }
  html += "</ul>";
  if (listed < found.size()) {
    const qsizetype rest = found.size() - listed;
    const QString line =
        CountOf(rest, "more topic", "more topics") +
        (rest == 1 ? " holds all of the words and is" : " hold all of the words and are") +
        " left out here; add a word to narrow the search.";
    html += "<p>" + line.toHtmlEscaped() + "</p>";
  }
  return html;
}

void HelpViewer::Go(const QUrl& url) {
  if (browser_->source() == url) {
    browser_->reload();
  } else {
    browser_->setSource(url, QTextDocument::HtmlResource);
  }
}

void HelpViewer::Search() {
  const QString words = words_->text().simplified();
  if (!words.isEmpty()) Go(Address(kSearchScheme, words));
}

void HelpViewer::Open(const QString& path, HelpPage page) {
  path_ = path;
  book_ = HelpBook();  // the old book goes first: two of the largest are not held at once
  book_ = ReadHelpFile(ToUtf8(path));
  setWindowTitle(QString(kTitle) + " - " + QFileInfo(path).fileName());
  Go(page == HelpPage::Contents ? ContentsAddress() : UsingHelpAddress());
  browser_->clearHistory();  // a new file: Back leads nowhere in it
  show();
  raise();
  activateWindow();
}

}  // namespace

QWidget* HelpViewerWindow() { return g_viewer; }

}  // namespace platform::qt

namespace platform {

// The viewer has no owner window: it lives beside the program, and stays
// usable while the program's own windows are disabled.
void ShowHelpFile(WindowHandle, std::string_view path, HelpPage page) {
  if (qt::g_viewer == nullptr) qt::g_viewer = new qt::HelpViewer;
  qt::g_viewer->Open(qt::ToQString(path), page);
}

}  // namespace platform
