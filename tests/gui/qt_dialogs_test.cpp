// The platform's modal dialogs driven as a user would: message boxes and
// their answers, the popup choice list, the About box and the Save dialog.
#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "platform/dialogs.h"
#include "qt_fixture.h"

namespace {

using platform::Answer;
using platform::MessageButtons;
using platform::MessageIcon;

using qt_test::WhenModal;
using qt_test::WhenPopup;

// Drives dialogs that hold up their caller until they are answered. A test therefore first hands
// WhenModal or WhenPopup a callback, then makes the platform call; the callback runs while the
// dialog is open, reads what it shows and has to close it, or the call would not return. What the
// callback reads goes into local variables captured by reference, which are checked once the call
// is back. Where one dialog opens another, the callback for the inner one is set from within the
// outer one's, before the step that opens it.
class DialogTest : public qt_test::MainWindowTest {};

// The act has to end with the box closed, since ShowMessageBox waits for that before it gives the
// answer.
struct BoxCase {
  const char* name;
  MessageButtons buttons;
  std::function<void(QMessageBox*)> act;
  Answer answer;
};

void Key(QMessageBox* box, Qt::Key key) { QTest::keyClick(box, key); }

TEST_F(DialogTest, MessageBoxAnswersByButtonKeyOrClosing) {
  using enum MessageButtons;
  // Esc gives Cancel where the box has that button, otherwise No, and Ok when there is nothing
  // else; closing the window gives the same as Esc in the two cases tried. Return takes the
  // default button, which is No for YesNoNoDefault. Y and N choose their button whatever the
  // default is.
  const BoxCase cases[] = {
      {"Esc, Yes/No", YesNo, [](QMessageBox* b) { Key(b, Qt::Key_Escape); }, Answer::No},
      {"Esc, Yes/No/Cancel", YesNoCancel, [](QMessageBox* b) { Key(b, Qt::Key_Escape); },
       Answer::Cancel},
      {"Esc, OK", Ok, [](QMessageBox* b) { Key(b, Qt::Key_Escape); }, Answer::Ok},
      {"Esc, OK/Cancel", OkCancel, [](QMessageBox* b) { Key(b, Qt::Key_Escape); }, Answer::Cancel},
      {"Return, Yes/No", YesNo, [](QMessageBox* b) { Key(b, Qt::Key_Return); }, Answer::Yes},
      {"Return, OK/Cancel", OkCancel, [](QMessageBox* b) { Key(b, Qt::Key_Return); }, Answer::Ok},
      {"Return, Yes/No with No the default", YesNoNoDefault,
       [](QMessageBox* b) { Key(b, Qt::Key_Return); }, Answer::No},
      {"Y, Yes/No with No the default", YesNoNoDefault, [](QMessageBox* b) { Key(b, Qt::Key_Y); },
       Answer::Yes},
      {"N, Yes/No/Cancel", YesNoCancel, [](QMessageBox* b) { Key(b, Qt::Key_N); }, Answer::No},
      {"Y, Yes/No", YesNo, [](QMessageBox* b) { Key(b, Qt::Key_Y); }, Answer::Yes},
      {"closed, Yes/No", YesNo, [](QMessageBox* b) { b->close(); }, Answer::No},
      {"closed, Yes/No/Cancel", YesNoCancel, [](QMessageBox* b) { b->close(); }, Answer::Cancel},
      {"Cancel clicked", OkCancel, [](QMessageBox* b) { b->button(QMessageBox::Cancel)->click(); },
       Answer::Cancel},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    WhenModal<QMessageBox>(c.act);
    EXPECT_EQ(platform::ShowMessageBox(handle_, "FolioApp", "Quit! Are you sure?", c.buttons,
                                       MessageIcon::Question),
              c.answer);
  }
}

TEST_F(DialogTest, MessageBoxShowsCaptionTextAndIconAsGiven) {
  QString title, text;
  // The starting values differ from those expected below, so the test fails if the callback never
  // runs.
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QWidget* parent = nullptr;
  WhenModal<QMessageBox>([&](QMessageBox* box) {
    title = box->windowTitle();
    text = box->text();
    format = box->textFormat();
    icon = box->icon();
    buttons = box->standardButtons();
    parent = box->parentWidget();
    box->button(QMessageBox::Ok)->click();
  });
  platform::ShowMessageBox(handle_, "FolioApp - Find",
                           "Data has been modified!\r\nSAVE first && try again ...",
                           MessageButtons::Ok, MessageIcon::Information);
  EXPECT_EQ(title, "FolioApp - Find");
  // The carriage return and line feed become one line feed. The doubled ampersand stays as it is,
  // since the prefix rule of menus and labels does not apply to the message.
  EXPECT_EQ(text, "Data has been modified!\nSAVE first && try again ...");
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(icon, QMessageBox::Information);
  EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(parent, window_);
}

TEST_F(DialogTest, MessageBoxWithoutOwnerHasNoParent) {
  // Starts as the main window, so that the null expected at the end can only have come from the
  // box itself.
  QWidget* parent = window_;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  WhenModal<QMessageBox>([&](QMessageBox* box) {
    parent = box->parentWidget();
    icon = box->icon();
    Key(box, Qt::Key_Escape);
  });
  EXPECT_EQ(
      platform::ShowMessageBox(platform::kNoWindow, "FolioApp", "FolioAppworks best with a mouse!",
                               MessageButtons::OkCancel, MessageIcon::Question),
      Answer::Cancel);
  EXPECT_EQ(parent, nullptr);
  EXPECT_EQ(icon, QMessageBox::Question);
}

// Positions count from 0 and include the heading and the separator: "Inde&X" is 2 and "&Item" is
// 3.
const std::vector<std::string> kViewList{"VIEW", "-", "Inde&X", "&Item"};

struct ChoiceCase {
  const char* name;
  std::vector<Qt::Key> keys;
  int position;
};

TEST_F(DialogTest, PopupChoiceAnswersWithThePositionChosen) {
  // Position 0 is the answer both for the heading and for Esc. From the heading, one Down skips
  // the separator and lands on 2, a second reaches 3, and a third wraps round to the heading, so
  // Return then gives 0.
  const ChoiceCase cases[] = {
      {"access key i", {Qt::Key_I}, 3},
      {"access key x", {Qt::Key_X}, 2},
      {"Esc", {Qt::Key_Escape}, 0},
      // The list opens with its heading active, for a screen reader to say.
      {"the heading", {Qt::Key_Return}, 0},
      {"past the separator", {Qt::Key_Down, Qt::Key_Return}, 2},
      {"round to the heading", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 0},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    WhenPopup([keys = c.keys](QMenu* menu) {
      for (Qt::Key key : keys) QTest::keyClick(menu, key);
    });
    EXPECT_EQ(platform::ShowPopupChoice(kViewList, platform::Point{100, 120}), c.position);
  }
}

TEST_F(DialogTest, PopupChoiceStandsAtThePointAndItsSeparatorCannotBeChosen) {
  QPoint at;
  QStringList texts;
  WhenPopup([&](QMenu* menu) {
    at = menu->pos();
    for (QAction* action : menu->actions()) texts << (action->isSeparator() ? "-" : action->text());
    QAction* separator = menu->actions()[1];
    // A separator that could be chosen would answer with its position, 1. When the click leaves
    // the menu open, Esc closes it and the answer is 0; the check on the active popup keeps that
    // key from a menu that is already gone.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(separator).center());
    if (QApplication::activePopupWidget() == menu) QTest::keyClick(menu, Qt::Key_Escape);
  });
  EXPECT_EQ(platform::ShowPopupChoice(kViewList, platform::Point{100, 120}), 0);
  EXPECT_EQ(at, QPoint(100, 120));
  EXPECT_EQ(texts, (QStringList{"VIEW", "-", "Inde&X", "&Item"}));
}

TEST_F(DialogTest, PopupChoiceOpensWithItsHeadingActiveAndEntriesNamedByTheirWords) {
  QString active;
  QStringList names;
  WhenPopup([&](QMenu* menu) {
    if (menu->activeAction() != nullptr) active = menu->activeAction()->text();
    for (QAction* action : menu->actions()) {
      // An entry without an accessible interface adds no name, so the list would come out short
      // and the comparison fail.
      if (QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(action)) {
        names << entry->text(QAccessible::Name);
      }
    }
    QTest::keyClick(menu, Qt::Key_Escape);
  });
  platform::ShowPopupChoice({"SORT", "-", "<&T>itle", "&Author(s)", "A && B"},
                            platform::Point{100, 120});
  EXPECT_EQ(active, "SORT");
  // The separator's name is empty. "<&T>itle" loses its angle brackets with the ampersand,
  // "&Author(s)" keeps its round ones, and the doubled ampersand is read as one.
  EXPECT_EQ(names, (QStringList{"SORT", "", "Title", "Author(s)", "A & B"}));
}

TEST_F(DialogTest, DialogFontMetricsAreThoseOfTheMenuFont) {
  platform::FontMetrics metrics = platform::DialogFontMetrics();
  QFontMetrics menu(QApplication::font("QMenu"));
  EXPECT_EQ(metrics.averageCharWidth, menu.averageCharWidth());
  // The height is that of the character cell, ascent plus descent, without the space between lines
  // that QFontMetrics counts separately.
  EXPECT_EQ(metrics.height, menu.ascent() + menu.descent());
  EXPECT_GT(metrics.averageCharWidth, 0);
}

// An XPM picture of two by two pixels in a single colour, red, with one character for each pixel.
const char* const kIcon[] = {"2 2 1 1", "a c #FF0000", "aa", "aa"};

TEST_F(DialogTest, AboutBoxShowsItsTitleTextsIconAndOk) {
  QString title;
  QStringList texts;
  bool hasIcon = false;
  WhenModal<QDialog>([&](QDialog* dialog) {
    title = dialog->windowTitle();
    // Texts and picture are gathered from the same labels: a label without text adds no entry, so
    // the list holds just the title and the line below it, in the order the labels are found.
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      if (!label->text().isEmpty()) texts << label->text();
      if (!label->pixmap().isNull()) hasIcon = true;
    }
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
  });
  platform::ShowAboutBox(handle_, "Folioset for Windows v1.11", "[Max Titles: 10000]", {kIcon});
  EXPECT_EQ(title, "About Folioset for Windows v1.11");
  EXPECT_EQ(texts, (QStringList{"Folioset for Windows v1.11", "[Max Titles: 10000]"}));
  EXPECT_TRUE(hasIcon);
}

// Types the name in the dialog's name field and accepts, as its Save
// button does (QFileDialog keeps accept() to itself).
void SaveAs(QFileDialog* dialog, const char* name) {
  // This is the object name of the field in Qt's own file dialog. A native dialog has no such
  // widget, so the helper depends on DontUseNativeDialog being set.
  auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(field, nullptr);
  field->setText(name);
  // accept() is virtual, so the call through QDialog still runs QFileDialog's version, with its
  // questions about existing files and missing folders.
  static_cast<QDialog*>(dialog)->accept();
}

class SaveDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_TRUE(folder_.isValid());
    QFile old(folder_.filePath("old.idx"));
    // Opening for writing creates the empty file that the replacing test needs to find.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    spec_.title = "Write As";
    spec_.folder = folder_.path().toStdString() + "/";
    spec_.name = "Folio.idx";
    spec_.defaultExtension = "idx";
    spec_.types = {{"Index-file", "*.idx"}, {"Backup-file", "*.id_"}, {"All files", "*.*"}};
  }

  std::string Path(const char* name) const { return folder_.filePath(name).toStdString(); }

  // Each test has its own fixture and so its own folder, which is removed with its contents when
  // the fixture goes.
  QTemporaryDir folder_;
  platform::SaveDialogSpec spec_;
};

TEST_F(SaveDialogTest, OpensAsAskedAndAddsTheDefaultExtension) {
  QString title, directory, proposed;
  QStringList filters;
  bool qtDialog = false, saving = false;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    title = dialog->windowTitle();
    directory = dialog->directory().path();
    // Has to be read before SaveAs, which overwrites the proposed name in the field.
    proposed = dialog->selectedFiles().value(0);
    filters = dialog->nameFilters();
    qtDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
    saving = dialog->acceptMode() == QFileDialog::AcceptSave;
    // The name has no extension, so "idx" from the spec is added and the path returned ends in
    // new.idx.
    SaveAs(dialog, "new");
  });
  EXPECT_EQ(platform::ShowSaveDialog(handle_, spec_), Path("new.idx"));
  EXPECT_EQ(title, "Write As");
  EXPECT_EQ(directory, folder_.path());
  EXPECT_EQ(proposed, folder_.filePath("Folio.idx"));
  // The pattern "*.*" reaches the dialog as "*", which also matches names without a dot.
  EXPECT_EQ(filters, (QStringList{"Index-file (*.idx)", "Backup-file (*.id_)", "All files (*)"}));
  EXPECT_TRUE(qtDialog);
  EXPECT_TRUE(saving);
}

TEST_F(SaveDialogTest, CancelledGivesNoPath) {
  WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  EXPECT_EQ(platform::ShowSaveDialog(handle_, spec_), "");
}

TEST_F(SaveDialogTest, AnExistingFileIsReplacedOnlyAfterTheDialogAsked) {
  for (auto [button, expected] :
       {std::pair{QMessageBox::Yes, Path("old.idx")}, std::pair{QMessageBox::No, std::string()}}) {
    bool asked = false;
    // The button is copied into a capture of its own, which the inner callback can then copy in
    // turn.
    WhenModal<QFileDialog>([&asked, button = button](QFileDialog* dialog) {
      // Set before SaveAs, because accepting an existing name opens the question and waits there
      // for its answer.
      WhenModal<QMessageBox>([&asked, button, dialog](QMessageBox* box) {
        asked = true;
        box->button(button)->click();
        // After No the file dialog is still open, so one more callback has to reject it; that is
        // why no path comes back. After Yes it closes by itself with the path of old.idx.
        if (button == QMessageBox::No) WhenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
      });
      SaveAs(dialog, "old.idx");
    });
    EXPECT_EQ(platform::ShowSaveDialog(handle_, spec_), expected);
    EXPECT_TRUE(asked);
  }
}

TEST_F(SaveDialogTest, ANameInAMissingFolderIsRefusedAndTheDialogStays) {
  bool warned = false;
  WhenModal<QFileDialog>([&warned](QFileDialog* dialog) {
    WhenModal<QMessageBox>([&warned](QMessageBox* box) {
      warned = true;
      // Set before the warning is accepted: once that box closes, the file dialog is the modal one
      // again and needs something to end it. Had the dialog closed by itself, this callback would
      // have found nothing to reject.
      WhenModal<QFileDialog>([](QFileDialog* again) { again->reject(); });
      box->accept();
    });
    SaveAs(dialog, "nosuch/x.idx");
  });
  EXPECT_EQ(platform::ShowSaveDialog(handle_, spec_), "");
  EXPECT_TRUE(warned);
}

}  // namespace
