// The menu bar built from the program's menu: texts, ids and separators,
// commands it queues, and the Help menu at the bar's right end.
#include <QAccessible>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "qt_fixture.h"
#include "resources/resources.h"

namespace {

using platform::MenuItem;

// Sets the Qt menu bar against the MenuItem tree of resources::Menu(). Two recursive helpers walk
// that tree in step with Qt's side, one through the actions and one through the accessibility
// interfaces. The bar holds one separator that the tree lacks: Titles() drops it for the action
// tests, while the screen reader test adds it to the expected list. The last tests trigger entries
// and measure where the titles stand.
class MenuBarTest : public qt_test::MainWindowTest {
 protected:
  std::vector<MenuItem> Menu() const override { return resources::Menu(); }

  QMenuBar* Bar() const { return window_->menuBar(); }

  // The bar's titles, without the separator that flushes Help right.
  QList<QAction*> Titles() const {
    QList<QAction*> titles;
    for (QAction* action : Bar()->actions()) {
      // Only the bar's own level is filtered; separators inside the menus stay and are compared.
      if (!action->isSeparator()) titles << action;
    }
    return titles;
  }

  // The text must match in full, key marks included, as in "<&K>lear"; null when no entry has it.
  QAction* Find(const QList<QAction*>& actions, const char* text) const {
    for (QAction* action : actions) {
      if (action->text() == text) return action;
    }
    return nullptr;
  }
};

void ExpectSameItems(const QList<QAction*>& actions, const std::vector<MenuItem>& items) {
  // A failed ASSERT returns from this call only. It keeps the indexing below in range, while the
  // caller goes on with the next entry.
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    QAction* action = actions[static_cast<qsizetype>(i)];
    // Traces pile up through the recursion, so a failure deep in a submenu names each entry on the
    // way to it.
    SCOPED_TRACE(item.separator ? std::string("separator") : item.text);
    EXPECT_EQ(action->isSeparator(), item.separator);
    if (item.separator) continue;
    EXPECT_EQ(action->text().toStdString(), item.text);
    // An empty submenu list marks a plain command. Only such an entry has its id compared, read
    // from the action's data.
    ASSERT_EQ(action->menu() != nullptr, !item.submenu.empty());
    if (action->menu() != nullptr) {
      ExpectSameItems(action->menu()->actions(), item.submenu);
    } else {
      EXPECT_EQ(action->data().toInt(), item.id);
    }
  }
}

TEST_F(MenuBarTest, HoldsTheMenuTreeWithItsTextsIdsAndSeparators) {
  ExpectSameItems(Titles(), resources::Menu());
  EXPECT_FALSE(Bar()->isNativeMenuBar());
}

// A screen reader finds each entry by its words, without the brackets that
// show its key, a submenu as a menu, and every entry at its place under
// its menu, the way up and down alike.
void ExpectHeardAsWords(QAccessibleInterface* menu, const std::vector<MenuItem>& items) {
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->childCount(), static_cast<int>(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    QAccessibleInterface* entry = menu->child(static_cast<int>(i));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(menu->indexOfChild(entry), static_cast<int>(i));
    EXPECT_EQ(entry->parent(), menu);
    if (item.separator) {
      EXPECT_EQ(entry->role(), QAccessible::Separator);
      continue;
    }
    QString words = QString::fromStdString(item.text);
    // The key marks go and the letter stays: "<&R>ead" is heard as "Read".
    words.remove(u'<').remove(u'>').remove(u'&');
    SCOPED_TRACE(item.text);
    EXPECT_EQ(entry->text(QAccessible::Name), words);
    if (item.submenu.empty()) {
      EXPECT_EQ(entry->role(), QAccessible::MenuItem);
      EXPECT_EQ(entry->childCount(), 0);
    } else {
      EXPECT_EQ(entry->role(), QAccessible::PopupMenu);
      // A submenu takes two levels here: the entry has the menu as its one child, and the menu has
      // the items. The recursion therefore starts from child(0), not from the entry.
      ASSERT_EQ(entry->childCount(), 1);
      EXPECT_EQ(entry->child(0)->parent(), entry);
      ExpectHeardAsWords(entry->child(0), item.submenu);
    }
  }
}

TEST_F(MenuBarTest, AScreenReaderHearsEachEntryByItsWordsAndEachSubmenuAsAMenu) {
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Bar());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->role(), QAccessible::MenuBar);
  std::vector<MenuItem> titles;
  bool flushed = false;
  for (const MenuItem& item : resources::Menu()) {
    // The flag lets in one separator, before the first right-justified title; a further such title
    // would follow without another.
    if (item.rightJustified && !flushed) {
      flushed = true;
      titles.push_back(MenuItem{.separator = true});  // the bar's flush right
    }
    titles.push_back(item);
  }
  ExpectHeardAsWords(bar, titles);
  QAccessibleInterface* read =
      QAccessible::queryAccessibleInterface(Bar()->actions()[0]->menu()->actions()[0]);
  EXPECT_EQ(read->text(QAccessible::Name), "Read");
  // The name has lost its key marks, so the key must be heard from here. NativeText spells the
  // expected keys as the platform does.
  EXPECT_EQ(read->text(QAccessible::Accelerator),
            QKeySequence(Qt::ALT | Qt::Key_R).toString(QKeySequence::NativeText))
      << "the access key stays the entry's key";
}

TEST_F(MenuBarTest, AChosenItemQueuesItsCommand) {
  QMenu* file = Find(Titles(), "&File")->menu();
  // trigger() runs the action without opening its menu. The list below also fixes the order: 6 for
  // Clear, then 7 for Quit.
  Find(file->actions(), "<&K>lear")->trigger();
  QMenu* help = Find(Titles(), "&Help")->menu();
  Find(help->actions(), "<&Q>uit")->trigger();
  EXPECT_EQ(Pending(), (std::vector{qt_test::MakeEvent(platform::EventKind::Command, handle_, 6),
                                    qt_test::MakeEvent(platform::EventKind::Command, handle_, 7)}));
}

TEST_F(MenuBarTest, HelpStandsAtTheRightEndAndTheOthersAtTheLeft) {
  QList<QAction*> titles = Titles();
  // Guards the fixed indexes below: 2 is the last title on the left and 3 is Help.
  ASSERT_EQ(titles.size(), 4);
  QRect file = Bar()->actionGeometry(titles[0]);
  QRect utilities = Bar()->actionGeometry(titles[2]);
  QRect help = Bar()->actionGeometry(titles[3]);
  EXPECT_LT(file.left(), 10);
  // A gap of over 200 pixels cannot be ordinary spacing between titles; the 10 pixels at either
  // end leave room for the style's margins.
  EXPECT_GT(help.left(), utilities.right() + 200);
  EXPECT_GE(help.right(), Bar()->width() - 10);
}

}  // namespace
