// The dialogs' lists: the list that takes the focus tells a screen reader
// of its current entry, and shows the style's focus frame while it holds
// the focus.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/utilkit/focus_list.h"
#include "screen_reader.h"

namespace {

// window is declared first because button and list are built with it as their parent, and it
// deletes them. Row 1, "beta", is made current before the list has the focus, so a later report of
// it comes from the focus alone.
struct Dialog {
  QWidget window;
  QPushButton* button = new QPushButton("OK", &window);
  utilkit::FocusList* list = new utilkit::FocusList(&window);

  Dialog() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(list);
    list->addItems({"alpha", "beta", "gamma"});
    list->setCurrentRow(1);
    window.show();
    window.activateWindow();
  }
  QImage ListShown() const { return list->grab().toImage(); }
};

TEST(FocusListTest, TakingTheFocusTellsTheCurrentEntryAndShowsTheFocusFrame) {
  qt_test::Listener listener;
  Dialog dialog;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog.window));
  dialog.button->setFocus();
  QTest::qWait(20);
  // The picture without focus is the reference for both comparisons: it must differ while the list
  // has the focus and match again afterwards.
  const QImage without = dialog.ListShown();
  // Drops what was heard during set-up, so the events examined below stem from focusing the list.
  qt_test::Listener::Forget();
  dialog.list->setFocus(Qt::TabFocusReason);
  QTest::qWait(20);
  EXPECT_NE(dialog.ListShown(), without) << "the focus frame shows on the list";
  // The picture checks hold without a listener; the spoken part is checked only when one is
  // active.
  if (qt_test::Listener::Active()) {
    std::vector<qt_test::Heard> focus = qt_test::Listener::Of({QAccessible::Focus});
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().about, (qt_test::Accessible{QAccessible::ListItem, "beta", ""}))
        << "the current entry, after the list itself";
  }
  dialog.button->setFocus();
  QTest::qWait(20);
  EXPECT_EQ(dialog.ListShown(), without) << "and goes with the focus";
}

}  // namespace
