// The item forms as a screen reader reads them through Qt's accessibility
// interface, and the focus a keyboard user sees on their buttons.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "focus_mark.h"
#include "platform/forms.h"
#include "platform/hooks.h"
#include "platform/qt/registry.h"
#include "platform/window.h"
#include "program_window.h"
#include "screen_reader.h"
#include "screens/itemform.h"
#include "shell/bitmaps.h"
#include "shell/mainwindow.h"
#include "shell/state.h"

namespace {

using qt_test::Accessible;
using qt_test::Tree;
using qt_test::WithFocusMark;
// Short names for the four roles that the expected trees below are built of, so that an expected
// row reads as role, name, value.
constexpr QAccessible::Role kDialog = QAccessible::Dialog, kText = QAccessible::StaticText,
                            kEntry = QAccessible::EditableText, kButton = QAccessible::Button;

// Each test starts from a main window without its toolbar and a store of two items: item 1 has
// every field filled and is on loan, item 2 has a title and nothing else. Window, store and open
// forms live in globals, so SetUp and TearDown have to put them back between tests.
class AccessibleFormsTest : public testing::Test {
 protected:
  void SetUp() override {
    // ASSERT ends SetUp here when the window never shows, and GoogleTest then skips the test body
    // but still runs TearDown.
    ASSERT_TRUE(
        QTest::qWaitForWindowExposed(qt_test::MakeProgramMainWindow(qt_test::Toolbar::Without)));
    RefreshClientArea();
    g_store = IndexStore(10);
    // The title holds é as the single byte E9 and the page has two leading blanks. The tests
    // expect "Café Life" and "12", so both the conversion to Unicode and the dropping of the
    // blanks are checked on the way to the form.
    g_store.AppendItem(ComposeItem("Caf\xE9 Life", "Ann Author", "Design", "Monthly Review", "  12",
                                   "A comment of a few words", "Bob"));
    g_store.AppendItem(ComposeItem("Zoo", "", "", "", "", "", ""));
  }
  // Runs after a failed ASSERT too, when a form may still be open, and closes the edit form that
  // the focus test leaves behind. Forms go before the main window; a form the test has already
  // closed must read kNoWindow by now, or it would be closed twice.
  void TearDown() override {
    if (g_shell.viewForm != platform::kNoWindow) CloseForm(g_shell.viewForm);
    if (g_shell.editForm != platform::kNoWindow) CloseForm(g_shell.editForm);
    platform::DestroyWindow(g_shell.mainWindow);
    g_shell.mainWindow = platform::kNoWindow;
    // The hooks are cleared once the window is gone, so that none is still set when the next test
    // in this process begins.
    platform::SetMenuSelectHook(nullptr);
    platform::SetTooltipHook(nullptr);
    platform::SetControlColourHook(nullptr);
  }

  // The form, shown and active, as the screen shows it.
  static QWidget* Active(platform::WindowHandle form) {
    QWidget* widget = platform::qt::WidgetOf(form);
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value. A
    // form that never becomes active marks the test failed, and the widget is returned all the
    // same.
    EXPECT_TRUE(QTest::qWaitForWindowActive(widget));
    return widget;
  }
  // Converted to RGB32, as Face does, because QImages of different formats don't compare equal
  // even when they look the same.
  static QImage Shown(platform::WindowHandle form) {
    return Active(form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The key goes to the widget that has the focus, so a form must be active before this is called.
  static void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
};

// The labels both forms share, as they read.
std::vector<Accessible> Labels() {
  std::vector<Accessible> labels;
  for (const char* label : {"Title:", "Author(s):", "Category:", "Source:", "Page #", "Comment:"}) {
    labels.push_back({kText, label, ""});
  }
  return labels;
}

// The entries of an edit form, named by their labels, and their values.
std::vector<Accessible> Entries(const std::vector<QString>& values) {
  // The label texts without their colon: "Title:" gives the entry name "Title", while "Page #" has
  // none to lose.
  const char* const names[] = {"Title", "Author(s)", "Category", "Source", "Page #", "Comment"};
  std::vector<Accessible> entries;
  // Reads values[0] to values[5] unchecked, so the caller must pass at least six values.
  for (std::size_t i = 0; i < 6; ++i) entries.push_back({kEntry, names[i], values[i]});
  return entries;
}

// Flattens one level, so that an expected tree can be written as its heading, the shared labels
// and its own remainder. The order of the parts matters, since the trees are compared element by
// element.
std::vector<Accessible> Joined(std::vector<std::vector<Accessible>> parts) {
  std::vector<Accessible> joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

TEST_F(AccessibleFormsTest, EveryFormReadsItsTextsEntriesAndButtons) {
  struct Case {
    const char* form;
    std::function<platform::WindowHandle()> show;
    std::vector<Accessible> tree;
  };
  // Six empty strings for the input form, and item 1's fields as they should read, the page
  // without its blanks.
  const std::vector<QString> none(6),
      item1 = {"Café Life",      "Ann Author", "Design",
               "Monthly Review", "12",         "A comment of a few words"};
  const Case cases[] = {
      {"view",
       [] {
         ShowViewForm(1, "View [Item]");
         return g_shell.viewForm;
       },
       Joined({{{kDialog, "View [Item]", ""}, {kText, "Index #1", ""}},
               Labels(),
               {{kText, "Café Life", ""},
                {kText, "Ann Author", ""},
                {kText, "Design", ""},
                {kText, "Monthly Review", ""},
                {kText, "12", ""},
                {kText, "A comment of a few words", ""},
                {kText, "On LOAN to", ""},
                {kText, "Bob", ""},
                {kButton, "Prev", ""},
                {kButton, "Next", ""},
                {kButton, "Goto", ""},
                {kButton, "Exit", ""}}})},
      {"input",
       [] {
         // The command word is set before the form is made, as the expected dialog title "FolioApp
         // - Input" ends with it. Number 3 is one past the two stored items, hence the empty
         // entries.
         g_shell.commandWord = "Input";
         ShowEditForm(EditMode::Input, 3);
         return g_shell.editForm;
       },
       Joined({{{kDialog, "FolioApp - Input", ""}, {kText, "Index #3", ""}},
               Labels(),
               Entries(none),
               {{kText, "On LOAN to", ""},
                {kEntry, "On LOAN to", ""},
                {kButton, "OK", ""},
                {kButton, "Cancel", ""}}})},
      {"modify",
       [] {
         g_shell.commandWord = "Modify";
         ShowEditForm(EditMode::Modify, 1);
         return g_shell.editForm;
       },
       Joined({{{kDialog, "FolioApp - Modify", ""},
                {kText, "Index #1 [BLANK TITLE line to DELETE]", ""}},
               Labels(),
               Entries(item1),
               {{kText, "On LOAN to", ""},
                {kEntry, "On LOAN to", "Bob"},
                {kButton, "Yes", ""},
                {kButton, "No", ""},
                {kButton, "Abort", ""}}})},
  };
  for (const Case& c : cases) {
    platform::WindowHandle form = c.show();
    EXPECT_EQ(Tree(Active(form)), c.tree) << c.form;
    // Closed before the next case, so that two forms are never open together.
    CloseForm(form);
  }
}

TEST_F(AccessibleFormsTest, EachStepsFormReadsItsItemAndIsAnnouncedByItsFocus) {
  qt_test::Listener listener;
  if (!qt_test::Listener::Active()) GTEST_SKIP() << "no way to switch accessibility on";
  const struct {
    int k;
    QString number, title;
  } steps[] = {{1, "Index #1", "Café Life"}, {2, "Index #2", "Zoo"}, {1, "Index #1", "Café Life"}};
  for (const auto& step : steps) {
    // Comes before the form is shown, so that the focus events looked at below belong to this
    // step.
    qt_test::Listener::Forget();
    ShowViewForm(step.k, "View [Item]");
    std::vector<Accessible> tree = Tree(Active(g_shell.viewForm));
    // 20 is the dialog, the number, 6 labels, 6 boxes, the loan label and its box, and 4 buttons.
    // Item 2 gives 20 as well, so empty boxes stay in the tree. Index 1 is the number, 2 to 7 are
    // the labels and 8 is the title's box.
    ASSERT_EQ(tree.size(), 20u);
    EXPECT_EQ(tree[1].name, step.number);
    EXPECT_EQ(tree[8].name, step.title);
    // The reader hears the new form's EXIT take the focus, and finds the
    // form around it.
    std::vector<qt_test::Heard> focus = qt_test::Listener::Of({QAccessible::Focus});
    ASSERT_FALSE(focus.empty()) << step.number.toStdString();
    EXPECT_EQ(focus.back().about, (Accessible{kButton, "Exit", ""}));
    QAccessibleInterface* focused =
        QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->parent()->text(QAccessible::Name), "View [Item]");
    EXPECT_TRUE(focused->state().focused);
    CloseForm(g_shell.viewForm);
  }
}

// The view form as a reader says it on opening: the dialog's description
// holds the item, and each box names the label that labels it, and back.
TEST_F(AccessibleFormsTest, TheViewFormIsDescribedByItsItemAndEachBoxIsTiedToItsLabel) {
  ShowViewForm(1, "View [Item]");
  QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(Active(g_shell.viewForm));
  EXPECT_EQ(dialog->text(QAccessible::Description),
            "Index #1, 1 of 2. Title: Caf\u00e9 Life. Author(s): Ann Author. Category: Design. "
            "Source: Monthly Review. Page # 12. Comment: A comment of a few words. On LOAN to Bob");
  std::vector<std::pair<QString, QString>> ties;  // label, box
  for (int i = 0; i < dialog->childCount(); ++i) {
    QAccessibleInterface* box = dialog->child(i);
    for (const auto& [label, relation] : box->relations(QAccessible::Label)) {
      ties.emplace_back(label->text(QAccessible::Name), box->text(QAccessible::Name));
      bool back = false;
      for (const auto& [labelled, r] : label->relations(QAccessible::Labelled)) {
        // Compares the underlying objects, so the answer doesn't depend on both sides handing out
        // the same interface pointer.
        back = back || labelled->object() == box->object();
      }
      EXPECT_TRUE(back) << label->text(QAccessible::Name).toStdString() << " labels no box";
    }
  }
  const std::vector<std::pair<QString, QString>> expected = {
      {"Title:", "Café Life"}, {"Author(s):", "Ann Author"},
      {"Category:", "Design"}, {"Source:", "Monthly Review"},
      {"Page #", "12"},        {"Comment:", "A comment of a few words"},
      {"On LOAN to", "Bob"}};
  // Pairs are gathered in the order of the dialog's children, so a missing tie, an extra one or a
  // changed order fails here.
  EXPECT_EQ(ties, expected);
  QAccessibleInterface* number = dialog->child(0);
  EXPECT_EQ(number->text(QAccessible::Name), "Index #1");
  EXPECT_EQ(number->text(QAccessible::Description), "1 of 2");
}

QImage Face(platform::XpmImage xpm) {
  return QPixmap(xpm).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(AccessibleFormsTest, TheButtonWithTheFocusShowsItsMarkAndLosesItWithTheFocus) {
  ShowViewForm(1, "View [Item]");
  // The buttons stand 40 pixels apart from top to bottom: Prev at y 160 and Exit, the fourth, at
  // 160 + 3 * 40 = 280. That is also why Exit's face is upFaces[3].
  const QRect prev(10, 160, 64, 40), exit(10, 280, 64, 40);
  const QImage prevUp = Face(g_bitmaps.upFaces[0].normal),
               exitUp = Face(g_bitmaps.upFaces[3].normal);
  QImage image = Shown(g_shell.viewForm);
  EXPECT_EQ(image.copy(exit), WithFocusMark(exitUp)) << "EXIT holds the focus as the form opens";
  EXPECT_EQ(image.copy(prev), prevUp);
  Tab();  // round to the first button
  image = Shown(g_shell.viewForm);
  EXPECT_EQ(image.copy(exit), exitUp);
  EXPECT_EQ(image.copy(prev), WithFocusMark(prevUp));
  platform::ShowButtonPressed(g_shell.viewForm, form_id::kPrev);
  EXPECT_EQ(Shown(g_shell.viewForm).copy(prev), WithFocusMark(Face(g_bitmaps.downFaces[0].normal)))
      << "pressed, the mark stays on the down face";
  CloseForm(g_shell.viewForm);

  g_shell.commandWord = "Input";
  ShowEditForm(EditMode::Input, 3);
  const QRect ok(160, 160, 64, 40), cancel(256, 160, 64, 40);
  image = Shown(g_shell.editForm);
  // Taken while an entry has the focus, so both faces are without the mark and can serve as the
  // reference for the comparisons below.
  const QImage okUp = image.copy(ok), cancelUp = image.copy(cancel);
  // Six field entries and the loan entry make seven. The first has the focus at the start, so the
  // sixth Tab reaches the loan entry and the seventh reaches OK.
  for (int entry = 0; entry < 7; ++entry) Tab();
  image = Shown(g_shell.editForm);
  EXPECT_EQ(image.copy(ok), WithFocusMark(okUp)) << "Tab from the last entry reaches OK";
  EXPECT_EQ(image.copy(cancel), cancelUp);
  Tab();
  image = Shown(g_shell.editForm);
  EXPECT_EQ(image.copy(ok), okUp);
  EXPECT_EQ(image.copy(cancel), WithFocusMark(cancelUp));
}

}  // namespace
