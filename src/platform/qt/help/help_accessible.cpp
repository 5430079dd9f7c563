// The help viewer for screen readers. The toolkit's browser is one text to
// a reader: a link reached by Tab is only a selection in it, which the
// reader does not speak, and a new page only new text. Here a link the
// keyboard reaches is an object of its own, a link named by its text, that
// takes the focus (a new object for each link, so that the reader hears
// each one); and each page opened shows a notification of its title. The
// search line's own selection on Tab came before its focus, which made
// the reader take it silently; it now selects once the focus is told.
#include "platform/qt/help/help_accessible.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

namespace platform::qt {

namespace {

class SearchLine : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) {
      QLineEdit::focusInEvent(event);
      return;
    }
    QFocusEvent quiet(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&quiet);
    QTimer::singleShot(0, this, [this] {
      if (hasFocus()) selectAll();
    });
  }
};

// A part of the browser that is no widget: a link, or the title of the
// page as a notification; its parent is the browser's object.
class BrowserPart : public QAccessibleInterface {
 public:
  BrowserPart(QTextBrowser* browser, QAccessibleInterface* holder, QAccessible::Role role,
              QString name, QRect rect)
      : browser_(browser), holder_(holder), role_(role), name_(std::move(name)), rect_(rect) {}

  bool isValid() const override { return !browser_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return browser_ ? browser_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override { return holder_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? name_ : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return rect_; }
  QAccessible::Role role() const override { return role_; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !isValid() || !browser_->isVisible();
    if (role_ == QAccessible::Link) {
      state.focusable = true;
      state.linked = true;
      state.focused = isValid() && browser_->hasFocus();
    }
    return state;
  }

 private:
  QPointer<QTextBrowser> browser_;
  QAccessibleInterface* holder_;
  QAccessible::Role role_;
  QString name_;
  QRect rect_;
};

// What holds the parts, under the browser: a reader takes an object that
// is no child of its parent for one that has gone.
class PartsHolder : public QAccessibleInterface {
 public:
  PartsHolder(QTextBrowser* browser, const QAccessible::Id* parts, int count)
      : browser_(browser), parts_(parts), count_(count) {}

  bool isValid() const override { return !browser_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return browser_ ? browser_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(browser_.data());
  }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= count_ || parts_[index] == 0) return nullptr;
    return QAccessible::accessibleInterface(parts_[index]);
  }
  int childCount() const override { return count_; }
  int indexOfChild(const QAccessibleInterface* part) const override {
    for (int i = 0; i < count_; ++i) {
      if (parts_[i] != 0 && QAccessible::accessibleInterface(parts_[i]) == part) return i;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text) const override { return QString(); }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return QRect(); }
  QAccessible::Role role() const override { return QAccessible::Grouping; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = true;
    return state;
  }

 private:
  QPointer<QTextBrowser> browser_;
  const QAccessible::Id* parts_;
  int count_;
};

// The parts that last spoke, the link and the title, each replaced by the
// next of its kind.
class Speaker : public QObject {
 public:
  explicit Speaker(QTextBrowser* browser)
      : QObject(browser),
        browser_(browser),
        holder_(QAccessible::registerAccessibleInterface(
            new PartsHolder(browser, parts_, kPartCount))) {}
  ~Speaker() override {
    for (QAccessible::Id id : parts_) {
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }
    QAccessible::deleteAccessibleInterface(holder_);
  }

  void Say(QAccessible::Id* slot, QAccessible::Role role, const QString& name, QRect rect,
           QAccessible::Event kind) {
    if (*slot != 0) QAccessible::deleteAccessibleInterface(*slot);
    QAccessibleInterface* holder = QAccessible::accessibleInterface(holder_);
    *slot = QAccessible::registerAccessibleInterface(
        new BrowserPart(browser_, holder, role, name, rect));
    QAccessibleEvent event(QAccessible::accessibleInterface(*slot), kind);
    QAccessible::updateAccessibility(&event);
  }

  // The link the keyboard selected, when the selection is one.
  void LinkReached() {
    if (!QAccessible::isActive() || !browser_->hasFocus()) return;
    const QTextCursor cursor = browser_->textCursor();
    if (!cursor.hasSelection()) return;
    QTextCursor end(browser_->document());
    end.setPosition(cursor.selectionEnd());  // the format of the selection's last character
    if (!end.charFormat().isAnchor()) return;
    const QString text = cursor.selectedText().simplified();
    if (cursor.selectionStart() == linkStart_ && text == linkText_) return;
    linkStart_ = cursor.selectionStart();
    linkText_ = text;
    const QRect local = browser_->cursorRect(cursor);
    const QRect rect(browser_->viewport()->mapToGlobal(local.topLeft()), local.size());
    Say(&parts_[kLink], QAccessible::Link, text, rect, QAccessible::Focus);
  }

  // Tab and Shift+Tab move the browser's selection from link to link and
  // tell nobody: the link is looked at once the key is handled.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        QTimer::singleShot(0, this, [this] { LinkReached(); });
      }
    }
    return false;
  }

  void PageOpened() {
    linkStart_ = -1;
    linkText_.clear();
    if (!QAccessible::isActive()) return;
    const QString title = browser_->document()->firstBlock().text().simplified();
    if (title.isEmpty()) return;
    Say(&parts_[kTitle], QAccessible::Notification, title, browser_->rect(),
        QAccessible::ObjectShow);
  }

 private:
  enum { kLink, kTitle, kPartCount };
  QTextBrowser* browser_;
  QAccessible::Id parts_[kPartCount] = {};
  QAccessible::Id holder_;
  int linkStart_ = -1;
  QString linkText_;
};

}  // namespace

QLineEdit* MakeSearchLine(QWidget* parent) { return new SearchLine(parent); }

void SpeakBrowser(QTextBrowser* browser) {
  auto* speaker = new Speaker(browser);
  browser->installEventFilter(speaker);
  // After the page is laid out, which sourceChanged comes before.
  QObject::connect(browser, &QTextBrowser::sourceChanged, speaker, [speaker] {
    QTimer::singleShot(0, speaker, [speaker] { speaker->PageOpened(); });
  });
}

}  // namespace platform::qt
