// The item forms on the Qt platform, read back as pixels and widgets: the
// place and size of each form, its font, the colours of its statics, the
// faces of its buttons, and what its entries take from the keyboard.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QTest>
#include <set>

#include "entry_cases.h"
#include "focus_mark.h"
#include "platform/events.h"
#include "platform/forms.h"
#include "platform/hooks.h"
#include "platform/qt/registry.h"
#include "platform/window.h"
#include "program_window.h"
#include "qt_fixture.h"
#include "screens/itemform.h"
#include "shell/bitmaps.h"
#include "shell/colours.h"
#include "shell/mainwindow.h"
#include "shell/state.h"

namespace {

// Checks the item forms as a user sees them, by pixels, widget geometry and the events that reach
// the program's queue. The fixture builds the main window and an empty store in g_shell and
// g_store, which the program's own code reads, so a test first appends its item, then opens a
// form, then looks. Widgets are found by their exact rectangle, so moving a control on a form
// means changing the numbers here too. Forms and hooks live in globals that outlast a test, which
// is why the teardown puts them back.
class QtFormsTest : public testing::Test {
 protected:
  // A failed assertion here ends the set-up and the test body is not run, so tests may count on an
  // exposed main window. The store is replaced for each test, so the first item a test appends is
  // the one it opens as number 1.
  void SetUp() override {
    ASSERT_TRUE(
        QTest::qWaitForWindowExposed(qt_test::MakeProgramMainWindow(qt_test::Toolbar::Without)));
    RefreshClientArea();
    g_store = IndexStore(10);
  }
  // Forms close before the main window goes. A test may have opened either form or neither, hence
  // the checks against kNoWindow. The hooks are global, so they are cleared lest they be called
  // for a later test's windows.
  void TearDown() override {
    if (g_shell.viewForm != platform::kNoWindow) CloseForm(g_shell.viewForm);
    if (g_shell.editForm != platform::kNoWindow) CloseForm(g_shell.editForm);
    platform::DestroyWindow(g_shell.mainWindow);
    g_shell.mainWindow = platform::kNoWindow;
    platform::SetMenuSelectHook(nullptr);
    platform::SetTooltipHook(nullptr);
    platform::SetControlColourHook(nullptr);
  }

  static QWidget* Form(platform::WindowHandle form) { return platform::qt::WidgetOf(form); }
  // The form's client area as the screen shows it.
  static QImage Shown(platform::WindowHandle form) {
    QWidget* widget = Form(form);
    // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void.
    // Pictures to be compared whole are brought to the same RGB32 format.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget));
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The colours found inside the rectangle.
  static std::set<QRgb> Colours(const QImage& image, QRect rect) {
    std::set<QRgb> found;
    // QRect's bottom() and right() are the last row and column inside it, so the loops include
    // them: a rectangle of height 1 at y 30 gives the one row 30. The mask drops the alpha byte,
    // leaving plain 0xRRGGBB values.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) found.insert(image.pixel(x, y) & 0xFFFFFF);
    }
    return found;
  }
  static QRgb Rgb(platform::Rgb c) { return qRgb(c.r, c.g, c.b) & 0xFFFFFF; }
  // The rows of the rectangle in which a pixel of colour shows.
  static std::set<int> RowsWith(const QImage& image, QRect rect, platform::Rgb colour) {
    // The set is ordered, so its first and last elements are the top and bottom rows of the
    // colour.
    std::set<int> rows;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) {
        if ((image.pixel(x, y) & 0xFFFFFF) == Rgb(colour)) rows.insert(y);
      }
    }
    return rows;
  }
  // The events queued so far but the drawing and the clock's.
  static std::vector<platform::Event> Queued() {
    // Events the toolkit still holds are delivered first, then a sentinel command marks the end,
    // so that the loop has something to stop at and does not wait on an empty queue. The events
    // are taken out, the skipped ones too: a second call returns only what came since.
    QCoreApplication::processEvents();
    platform::PostCommand(g_shell.mainWindow, qt_test::kSentinelId);
    std::vector<platform::Event> queued;
    for (;;) {
      platform::Event e = platform::WaitEvent();
      if (e.kind == platform::EventKind::Command && e.code == qt_test::kSentinelId) return queued;
      if (e.kind != platform::EventKind::Paint && e.kind != platform::EventKind::Timer) {
        queued.push_back(e);
      }
    }
  }
  // Key presses that type the text's characters, as a keyboard layout would.
  static void TypeInto(QWidget* widget, const QString& text) {
    for (QChar c : text) {
      // The key code is 0 and only the text says what was typed, so characters and control codes
      // without a key of their own can be sent. sendEvent delivers at once and does not take
      // ownership, so events on the stack will do.
      QKeyEvent press(QEvent::KeyPress, 0, ::Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, 0, ::Qt::NoModifier, QString(c));
      QApplication::sendEvent(widget, &press);
      QApplication::sendEvent(widget, &release);
    }
  }
  template <typename Widget>
  static Widget* Control(platform::WindowHandle form, QRect rect) {
    // The search goes through all levels of children, but a geometry is relative to the widget's
    // direct parent. Without an exact match the result is null, which callers check before they
    // use the widget further.
    for (Widget* widget : Form(form)->findChildren<Widget*>()) {
      if (widget->geometry() == rect) return widget;
    }
    return nullptr;
  }
};

// 136 characters at 8 pixels each make 1088 pixels, against the 440 inside the comment box, so the
// text needs at least three lines.
const std::string kComment =
    "Many words that break over the lines of the comment box because they are far too many "
    "for one line of it, and then some more words still";

TEST_F(QtFormsTest, ViewFormPlaceSizeCaptionAndFont) {
  g_store.AppendItem(ComposeItem("Title", "", "", "", "  12", "", ""));
  ShowViewForm(1, "View [Item]");
  QWidget* form = Form(g_shell.viewForm);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "View [Item]");
  // Offscreen there is no frame: the client area is the whole form.
  EXPECT_EQ(form->frameGeometry(), QRect(0, DialogTop(), 552, 400));
  QFontInfo font(form->font());
  EXPECT_EQ(font.family(), "Liberation Mono");
  EXPECT_EQ(font.pixelSize(), 13);
  EXPECT_TRUE(Control<QAbstractButton>(g_shell.viewForm, QRect(10, 280, 64, 40))->hasFocus())
      << "EXIT holds the focus";
}

TEST_F(QtFormsTest, ViewFormStaticsInTheirColours) {
  g_store.AppendItem(ComposeItem("Title", "Author", "", "", "  12", kComment, "Loaned"));
  ShowViewForm(1, "View [Item]");
  QImage image = Shown(g_shell.viewForm);
  const QRgb grey = Rgb(colour::LightGrey), white = Rgb(colour::White);
  struct Case {
    const char* name;
    QRect inside;  // inside the border, where there is one
    std::set<QRgb> colours;
  };
  // The sets must match exactly, so a single blended pixel at the edge of a letter fails the case:
  // the text has to be drawn without smoothing. A bordered box at (94, 30) of 442 x 18 is looked
  // at one pixel in, from (95, 31) for 440 x 16.
  const Case cases[] = {
      {"number line, red on grey", QRect(10, 10, 100, 18), {Rgb(colour::Red), grey}},
      {"label, black on the form", QRect(2, 32, 88, 14), {Rgb(colour::Black), grey}},
      {"title box, blue on white", QRect(95, 31, 440, 16), {Rgb(colour::Blue), white}},
      {"On LOAN to label, red", QRect(2, 354, 88, 14), {Rgb(colour::Red), grey}},
      {"On LOAN to box, black on the form", QRect(95, 353, 440, 16), {Rgb(colour::Black), grey}},
      {"empty category box, white", QRect(95, 71, 440, 16), {white}},
  };
  for (const Case& c : cases) EXPECT_EQ(Colours(image, c.inside), c.colours) << c.name;
  // A black one-pixel border round each box.
  EXPECT_EQ(Colours(image, QRect(94, 30, 442, 1)), std::set<QRgb>{Rgb(colour::Black)});
  // The right edge of the title box: 94 + 442 - 1 = 535.
  EXPECT_EQ(Colours(image, QRect(535, 30, 1, 18)), std::set<QRgb>{Rgb(colour::Black)});
  // The comment wraps: its blue text stands on more than one line.
  std::set<int> rows = RowsWith(image, QRect(95, 131, 440, 212), colour::Blue);
  ASSERT_FALSE(rows.empty());
  // One line of a 13-pixel font cannot spread its pixels over more than 16 rows.
  EXPECT_GT(*rows.rbegin() - *rows.begin(), 16) << "the comment shows on one line only";
  // The page, stripped, starts at the box's left edge: "12" and nothing else.
  std::set<int> pageRows = RowsWith(image, QRect(95, 111, 440, 16), colour::Blue);
  EXPECT_FALSE(pageRows.empty());
  // Two characters of 8 pixels fill x 95 to 110, so there must be no blue from 111 on. Had the two
  // leading blanks of the stored page been kept, "12" would stand just there.
  EXPECT_TRUE(RowsWith(image, QRect(95 + 2 * 8, 111, 420, 16), colour::Blue).empty());
}

TEST_F(QtFormsTest, PictureButtonsShowTheirUpFaceAndDownWhenPressed) {
  g_store.AppendItem(ComposeItem("Title", "", "", "", "", "", ""));
  ShowViewForm(1, "View [Item]");
  QImage before = Shown(g_shell.viewForm);
  for (int b = 0; b < kPictureButtonCount; ++b) {
    QImage up =
        QPixmap(g_bitmaps.upFaces[b].normal).toImage().convertToFormat(QImage::Format_RGB32);
    if (b == 3) up = qt_test::WithFocusMark(up);  // EXIT holds the focus
    // The buttons stand in a column 40 pixels apart: button 3, EXIT, is at 160 + 40 * 3 = 280.
    EXPECT_EQ(before.copy(10, 160 + 40 * b, 64, 40), up) << "button " << b;
  }
  platform::ShowButtonPressed(g_shell.viewForm, form_id::kExit);
  QImage after = Shown(g_shell.viewForm);
  QImage down =
      QPixmap(g_bitmaps.downFaces[3].normal).toImage().convertToFormat(QImage::Format_RGB32);
  // The pressed face keeps the focus mark, since pressing does not move the focus.
  EXPECT_EQ(after.copy(10, 280, 64, 40), qt_test::WithFocusMark(down));
}

TEST_F(QtFormsTest, EditFormAndItsPushButtonFaces) {
  g_shell.commandWord = "Input";
  ShowEditForm(EditMode::Input, 1);
  QWidget* form = Form(g_shell.editForm);
  EXPECT_EQ(form->windowTitle(), "FolioApp - Input");
  // 36 pixels on either side of a width of 480 make 552, so this form is centred over the width of
  // the view form.
  EXPECT_EQ(form->frameGeometry(), QRect(36, DialogTop(), 480, 260));
  QImage image = Shown(g_shell.editForm);
  EXPECT_EQ(Colours(image, QRect(2, 32, 88, 14)),
            (std::set<QRgb>{Rgb(colour::Blue), Rgb(colour::LightGrey)}));
  QImage ok = image.copy(160, 160, 64, 40), cancel = image.copy(256, 160, 64, 40);
  EXPECT_NE(ok, cancel);
  // Pixels are counted within the copied 64 x 40 face, so (63, 39) is its last one. A pressed
  // button swaps the two edge colours, which is checked below.
  EXPECT_EQ(ok.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << "raised: white top-left edge";
  EXPECT_EQ(ok.pixel(63, 39) & 0xFFFFFF, 0u) << "raised: black bottom-right edge";
  EXPECT_TRUE(Colours(ok, ok.rect()).count(0x008000)) << "a green tick";
  EXPECT_TRUE(Colours(cancel, cancel.rect()).count(0xFF0000)) << "a red cross";
  platform::ShowButtonPressed(g_shell.editForm, form_id::kOk);
  QImage pressed = Shown(g_shell.editForm).copy(160, 160, 64, 40);
  EXPECT_EQ(pressed.pixel(0, 0) & 0xFFFFFF, 0u) << "sunk: black top-left edge";
  EXPECT_EQ(pressed.pixel(63, 39) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(QtFormsTest, EntriesTakeTheFieldsWidthOfCodePageCharactersFromTheKeyboard) {
  g_shell.commandWord = "Input";
  ShowEditForm(EditMode::Input, 1);
  // The entries stand 20 pixels apart from y 30, in the order of the texts read back: the page at
  // y 110 is (110 - 30) / 20 = 4, texts[4], and the authors at y 50 are texts[1].
  auto* title = Control<QLineEdit>(g_shell.editForm, QRect(94, 30, 360, 18));
  auto* page = Control<QLineEdit>(g_shell.editForm, QRect(94, 110, 360, 18));
  ASSERT_NE(title, nullptr);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(title->hasFocus());
  QTest::keyClicks(title, QString(65, u'a'));
  EXPECT_EQ(title->text().size(), 64) << "the 65th character is refused";
  title->clear();
  TypeInto(title, QString::fromUtf8(" Caf\u00e9 \u20ac\u0100x "));
  // The A with a macron has no place in the code page and is refused, while the euro sign has one
  // and stays. The entry keeps the outer blanks.
  EXPECT_EQ(title->text(), QString::fromUtf8(" Caf\u00e9 \u20acx "));
  QTest::keyClicks(page, "12345");
  EXPECT_EQ(page->text(), "1234");
  EditTexts texts = ReadEditForm();
  // Reading the form strips the outer blanks and gives one byte for each character: E9 for the e
  // with an acute accent, 80 for the euro sign.
  EXPECT_EQ(texts[0], "Caf\xE9 \x80x");
  EXPECT_EQ(texts[4], "1234");
  // Typing reached the entries, not the program's queue.
  std::vector<platform::Event> queued = Queued();
  EXPECT_TRUE(queued.empty());
}

// A control code in an entry would end the item's line in the file: typed
// it is refused, pasted or dropped it becomes a blank, and an item's own
// one shows and reads back as a blank.
TEST_F(QtFormsTest, EntriesTakeNoControlCodes) {
  g_store.AppendItem(ComposeItem("Tab\there", "Ann\x7F", "", "", "", "", ""));
  g_shell.commandWord = "Modify";
  ShowEditForm(EditMode::Modify, 1);
  auto* title = Control<QLineEdit>(g_shell.editForm, QRect(94, 30, 360, 18));
  auto* authors = Control<QLineEdit>(g_shell.editForm, QRect(94, 50, 360, 18));
  ASSERT_NE(title, nullptr);
  ASSERT_NE(authors, nullptr);
  EXPECT_EQ(title->text(), "Tab here");
  EXPECT_EQ(authors->text(), "Ann ");

  title->clear();
  // The literal is split before the "e" because e is a hex digit and would be read as part of the
  // \x7f escape.
  TypeInto(title, QString::fromLatin1("a\tb\rc\nd\x01\x1f\x7f"
                                      "e"));
  EXPECT_EQ(title->text(), "abcde") << "typed control codes are refused";

  title->clear();
  QApplication::clipboard()->setText("Paste\r\nTest");
  QTest::keyClick(title, ::Qt::Key_V, ::Qt::ControlModifier);
  // Each control code becomes its own blank, so CR LF leaves two.
  EXPECT_EQ(title->text(), "Paste  Test");

  authors->clear();
  // The drag events hold only a pointer to this data, so it has to outlive both of them.
  QMimeData dropped;
  dropped.setText("Drop\tped\n");
  // A drop goes where the drag entered and was taken, as on the screen.
  QDragEnterEvent enter(QPoint(5, 5), ::Qt::CopyAction, &dropped, ::Qt::LeftButton,
                        ::Qt::NoModifier);
  QApplication::sendEvent(authors, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), ::Qt::CopyAction, &dropped, ::Qt::LeftButton, ::Qt::NoModifier);
  QApplication::sendEvent(authors, &drop);
  EXPECT_EQ(authors->text(), "Drop ped ");

  EditTexts texts = ReadEditForm();
  EXPECT_EQ(texts[0], "Paste  Test");
  // The newline became a blank at the end of the entry, and reading strips it. Blanks within a
  // text stay, as the two in the pasted title show.
  EXPECT_EQ(texts[1], "Drop ped");
}

// The cases of an entry that the scripted platform's test runs too
// (entry_cases.h), on a form of one entry.
TEST_F(QtFormsTest, EveryEntryCaseOfBothPlatforms) {
  for (const entry_cases::Case& c : entry_cases::Cases()) {
    platform::WindowHandle form = entry_cases::ShowFormOfOneEntry(c);
    auto* entry = Form(form)->findChild<QLineEdit*>();
    ASSERT_NE(entry, nullptr) << c.name;
    TypeInto(entry, QString::fromStdString(c.typed));
    // An empty pasted text means that the case has no paste. A paste comes after the typing, so it
    // meets what the entry already holds.
    if (!c.pasted.empty()) {
      QApplication::clipboard()->setText(QString::fromStdString(c.pasted));
      QTest::keyClick(entry, ::Qt::Key_V, ::Qt::ControlModifier);
    }
    EXPECT_EQ(platform::ReadEntry(form, entry_cases::kEntryId), c.holds) << c.name;
    // The teardown closes only the forms that g_shell names, so each case destroys its own.
    platform::DestroyWindow(form);
  }
}

TEST_F(QtFormsTest, ButtonsAltKeysAndTheRightButtonReachTheQueue) {
  g_store.AppendItem(ComposeItem("Title", "", "", "", "", "", ""));
  ShowViewForm(1, "View [Item]");
  platform::WindowHandle form = g_shell.viewForm;
  auto* next = Control<QAbstractButton>(form, QRect(10, 200, 64, 40));
  ASSERT_NE(next, nullptr);
  QTest::mouseClick(next, ::Qt::LeftButton);
  QTest::keyClick(next, ::Qt::Key_N, ::Qt::AltModifier);
  QTest::keyClick(next, ::Qt::Key_F4, ::Qt::AltModifier);
  QTest::keyClick(next, ::Qt::Key_Space);  // the button key of the focused button
  QTest::mousePress(Form(form), ::Qt::RightButton, {}, QPoint(300, 200));
  QTest::mouseRelease(Form(form), ::Qt::RightButton, {}, QPoint(300, 200));
  // Nothing takes events from the queue before this, so the Close from Alt+F4 is only queued and
  // the form is still there for the key and mouse input after it.
  std::vector<platform::Event> queued = Queued();
  using platform::EventKind;
  // Alt+N arrives as a system key but Alt+F4 as a Close, and the right button's press and release
  // together make one event.
  EXPECT_EQ(queued, (std::vector<platform::Event>{
                        qt_test::MakeEvent(EventKind::Button, form, form_id::kNext),
                        qt_test::MakeEvent(EventKind::SysKeyDown, form, 'N'),
                        qt_test::MakeEvent(EventKind::Close, form),
                        qt_test::MakeEvent(EventKind::Button, form, form_id::kNext),
                        qt_test::MakeEvent(EventKind::RightButton, form),
                    }));
}

}  // namespace
