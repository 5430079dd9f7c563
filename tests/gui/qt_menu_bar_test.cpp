// The menu bar built from the program's menu: texts, ids and separators,
// commands it queues, and the Help menu at the bar's right end.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "qt_fixture.h"
#include "resources/resources.h"

namespace {

using platform::MenuItem;

// The same tree from resources::Menu() builds the window's menu and serves as the expected result,
// so a changed menu is followed without edits to the comparison. Titles() drops the bar's extra
// separator, which makes its entries line up with that tree by index. The other cases look up
// actions by text, trigger them and read the queue, or measure where the titles stand.
class MenuBarTest : public qt_test::MainWindowTest {
 protected:
  std::vector<MenuItem> Menu() const override { return resources::Menu(); }

  QMenuBar* Bar() const { return window_->menuBar(); }

  // The bar's titles, without the separator that flushes Help right.
  QList<QAction*> Titles() const {
    QList<QAction*> titles;
    for (QAction* action : Bar()->actions()) {
      if (!action->isSeparator()) titles << action;
    }
    return titles;
  }

  // Compares the whole text, with the & and the angle brackets, and gives null when nothing
  // matches.
  QAction* Find(const QList<QAction*>& actions, const char* text) const {
    for (QAction* action : actions) {
      if (action->text() == text) return action;
    }
    return nullptr;
  }
};

// Checks one level of the menu and calls itself for each submenu. The traces nest, so a failure
// names the path down to the item.
void ExpectSameItems(const QList<QAction*>& actions, const std::vector<MenuItem>& items) {
  // Sizes must agree before items are paired by index. A failed assertion leaves only this level;
  // the callers go on.
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    QAction* action = actions[static_cast<qsizetype>(i)];
    SCOPED_TRACE(item.separator ? std::string("separator") : item.text);
    EXPECT_EQ(action->isSeparator(), item.separator);
    if (item.separator) continue;
    EXPECT_EQ(action->text().toStdString(), item.text);
    ASSERT_EQ(action->menu() != nullptr, !item.submenu.empty());
    if (action->menu() != nullptr) {
      ExpectSameItems(action->menu()->actions(), item.submenu);
    } else {
      // Only an item without a submenu is checked for an id, which the action carries as its data.
      EXPECT_EQ(action->data().toInt(), item.id);
    }
  }
}

TEST_F(MenuBarTest, HoldsTheMenuTreeWithItsTextsIdsAndSeparators) {
  ExpectSameItems(Titles(), resources::Menu());
  EXPECT_FALSE(Bar()->isNativeMenuBar());
}

TEST_F(MenuBarTest, AChosenItemQueuesItsCommand) {
  QMenu* file = Find(Titles(), "&File")->menu();
  // trigger() chooses the item without opening its menu.
  Find(file->actions(), "<&K>lear")->trigger();
  QMenu* help = Find(Titles(), "&Help")->menu();
  Find(help->actions(), "<&Q>uit")->trigger();
  EXPECT_EQ(Pending(), (std::vector{qt_test::MakeEvent(platform::EventKind::Command, handle_, 6),
                                    qt_test::MakeEvent(platform::EventKind::Command, handle_, 7)}));
}

TEST_F(MenuBarTest, HelpStandsAtTheRightEndAndTheOthersAtTheLeft) {
  QList<QAction*> titles = Titles();
  ASSERT_EQ(titles.size(), 4);
  QRect file = Bar()->actionGeometry(titles[0]);
  QRect utilities = Bar()->actionGeometry(titles[2]);
  QRect help = Bar()->actionGeometry(titles[3]);
  EXPECT_LT(file.left(), 10);
  // With the last left-hand title ending at 180, Help must start beyond 380; in a bar 544 wide it
  // must reach at least 534.
  EXPECT_GT(help.left(), utilities.right() + 200);
  EXPECT_GE(help.right(), Bar()->width() - 10);
}

}  // namespace
