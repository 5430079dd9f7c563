// The list window on the Qt platform: its frame, its bars that only report
// what the user did, its keys and close requests as events; and the
// program's list window on it, read back as pixels: colours, font, rows,
// the bars following the keys, and the deletion mark beside an accented
// letter; and the rows a screen reader reads, as they scroll.
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/listwindow.h"
#include "platform/qt/fonts.h"
#include "platform/qt/listwindow/list_window.h"
#include "program_window.h"
#include "qt_fixture.h"
#include "screen_reader.h"
#include "screens/listdrawing.h"
#include "screens/listlines.h"
#include "screens/listwindow.h"
#include "shell/mainwindow.h"
#include "shell/state.h"
#include "store/store.h"

namespace {

using platform::Event;
using platform::EventKind;
using platform::ScrollAction;
using platform::ScrollBar;

// Opens a bare platform list window over the main window, with none of the program's drawing or
// key handling behind it. Whatever the tests see was therefore done by the platform layer or by
// the test itself.
class ListWindowPlatformTest : public qt_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    platform::ListWindowSpec request{"Find 'x'", platform::Rect{0, 0, 640, 451}, handle_};
    list_ = platform::CreateListWindow(request);
    listWidget_ = platform::qt::ListWindowOf(list_);
    ASSERT_NE(listWidget_, nullptr);
    // The first drawing is asked for when the window is exposed, so the wait has to come before
    // the queue is read into opened_.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(listWidget_));
    // Emptying the queue here lets the tests compare Pending() with just the events they cause.
    // The events of opening are kept for the one test that checks them.
    opened_ = Pending();
  }
  void TearDown() override {
    // The list window was created with the main window's handle, so it goes first, while that
    // window still exists.
    platform::DestroyWindow(list_);
    MainWindowTest::TearDown();
  }
  QScrollBar* Bar(ScrollBar bar) const { return listWidget_->Bar(bar); }
  // The expected event for an action on a bar: the action travels as the event's code and the bar
  // in its own field. The value is not set here, so a test that cares about a thumb position
  // checks it separately.
  Event Scrolled(ScrollBar bar, ScrollAction action) const {
    Event event = qt_test::MakeEvent(EventKind::Scroll, list_, static_cast<int>(action));
    event.bar = bar;
    return event;
  }

  platform::WindowHandle list_ = platform::kNoWindow;
  platform::qt::ListWindow* listWidget_ = nullptr;
  std::vector<Event> opened_;
};

TEST_F(ListWindowPlatformTest, OpensAtItsFrameWithCaptionAndIsDrawnOnce) {
  EXPECT_EQ(listWidget_->frameGeometry(), QRect(0, 0, 640, 451));
  EXPECT_EQ(listWidget_->windowTitle(), QString("Find 'x'"));
  EXPECT_FALSE(listWidget_->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(listWidget_->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(listWidget_->windowFlags() & Qt::WindowCloseButtonHint);
  // Equal minimum and maximum sizes are how Qt fixes a window's size, which leaves the user
  // nothing to drag.
  EXPECT_EQ(listWidget_->minimumSize(), listWidget_->maximumSize()) << "no sizing border";
  // The client area is the canvas, inside the bars, inside the frame.
  platform::Size client = platform::ClientSize(list_);
  // The bar's x is counted from the window's left edge, so it equals the client width just when
  // the canvas starts at that edge and ends where the bar begins. The next line checks the same
  // for the height.
  EXPECT_EQ(client.width, Bar(ScrollBar::Vertical)->x());
  EXPECT_EQ(client.height, Bar(ScrollBar::Horizontal)->y());
  // QRect::right() is x + width - 1, the last column inside the rectangle, hence the - 1 here and
  // for bottom() below.
  EXPECT_EQ(Bar(ScrollBar::Vertical)->geometry().right(), listWidget_->width() - 1);
  EXPECT_EQ(Bar(ScrollBar::Horizontal)->geometry().bottom(), listWidget_->height() - 1);
  // Being shown asks for one drawing, as the scripted platform's window does.
  EXPECT_EQ(opened_, std::vector<Event>{qt_test::MakeEvent(EventKind::Paint, list_)});
}

TEST_F(ListWindowPlatformTest, BarsShowTheRangeAndThePositionTheProgramSets) {
  platform::SetScrollRange(list_, ScrollBar::Vertical, 1, 99);
  platform::SetScrollRange(list_, ScrollBar::Horizontal, 1, 512);
  platform::SetScrollPosition(list_, ScrollBar::Vertical, 30);
  // Deliberately past the maximum of 512: the bar must hold the position at 512 and not keep 600.
  platform::SetScrollPosition(list_, ScrollBar::Horizontal, 600);
  EXPECT_EQ(Bar(ScrollBar::Vertical)->minimum(), 1);
  EXPECT_EQ(Bar(ScrollBar::Vertical)->maximum(), 99);
  EXPECT_EQ(Bar(ScrollBar::Vertical)->value(), 30);
  EXPECT_EQ(Bar(ScrollBar::Horizontal)->maximum(), 512);
  EXPECT_EQ(Bar(ScrollBar::Horizontal)->value(), 512) << "inside its range";
  // A maximum below the minimum leaves the minimum as the one legal position, so the 30 set
  // earlier has to become 1.
  platform::SetScrollRange(list_, ScrollBar::Vertical, 1, 0);  // a list of one line
  EXPECT_EQ(Bar(ScrollBar::Vertical)->value(), 1);
}

// The bars are passive: a click becomes an event, and the thumb moves when the program answers
// with SetScrollPosition. Nothing answers here, so the positions must stay as they were set.
TEST_F(ListWindowPlatformTest, ActionsOnTheBarsAreReportedAndMoveNothing) {
  QScrollBar* vertical = Bar(ScrollBar::Vertical);
  platform::SetScrollRange(list_, ScrollBar::Vertical, 1, 99);
  platform::SetScrollPosition(list_, ScrollBar::Vertical, 30);
  // The click points are worked out from the bar's size. They take the arrows to be squares as
  // high as the bar is wide, so w / 2 from either end is the middle of an arrow.
  const int w = vertical->width(), h = vertical->height();
  QTest::mouseClick(vertical, Qt::LeftButton, {}, QPoint(w / 2, h - w / 2));  // the down arrow
  QTest::mouseClick(vertical, Qt::LeftButton, {}, QPoint(w / 2, w / 2));      // the up arrow
  // Position 30 in 1 to 99 puts the thumb (30 - 1) / 98, about 30 per cent, along its travel. Four
  // fifths of the height is therefore below it and one sixth is above it.
  QTest::mouseClick(vertical, Qt::LeftButton, {}, QPoint(w / 2, h * 4 / 5));  // below the thumb
  QTest::mouseClick(vertical, Qt::LeftButton, {}, QPoint(w / 2, h / 6));      // above it
  // Had any of the four clicks moved the bar itself, the program's answer would be added to that
  // movement and the list would scroll twice.
  EXPECT_EQ(vertical->value(), 30);
  EXPECT_EQ(Pending(), (std::vector<Event>{Scrolled(ScrollBar::Vertical, ScrollAction::LineForward),
                                           Scrolled(ScrollBar::Vertical, ScrollAction::LineBack),
                                           Scrolled(ScrollBar::Vertical, ScrollAction::PageForward),
                                           Scrolled(ScrollBar::Vertical, ScrollAction::PageBack)}));
  // Dragging the thumb tells where it is, and the thumb stays where the
  // program put it; letting go is Other.
  QScrollBar* horizontal = Bar(ScrollBar::Horizontal);
  platform::SetScrollRange(list_, ScrollBar::Horizontal, 1, 512);
  // These calls play a drag without a mouse: press, move to 200, release. The press reports
  // nothing, so two events are expected and not three.
  horizontal->setSliderDown(true);
  horizontal->setSliderPosition(200);
  horizontal->setSliderDown(false);
  // The program set no position for this bar, so it rests at the minimum of its range even though
  // the thumb was dragged to 200.
  EXPECT_EQ(horizontal->value(), 1);
  std::vector<Event> dragged = Pending();
  ASSERT_EQ(dragged.size(), 2u);
  EXPECT_EQ(dragged[0], Scrolled(ScrollBar::Horizontal, ScrollAction::ThumbTrack));
  EXPECT_EQ(dragged[0].bar, ScrollBar::Horizontal);
  // Unlike the line and page actions, a drag is of use to the program only with the position,
  // which comes in the event's value.
  EXPECT_EQ(dragged[0].value, 200);
  EXPECT_EQ(dragged[1], Scrolled(ScrollBar::Horizontal, ScrollAction::Other));
}

// All input must carry the list window's handle and not the main window's. Alt+F4 and close() are
// separate ways to ask for closing, which is why Close is expected twice in a row.
TEST_F(ListWindowPlatformTest, KeysCloseRequestsAndTheRightButtonAreTheWindowsEvents) {
  QWidget* canvas = listWidget_->ClientCanvas();
  QTest::keyClick(canvas, Qt::Key_End);
  QTest::keyClick(Bar(ScrollBar::Vertical), Qt::Key_PageDown);  // a bar takes no keys
  QTest::keyClick(canvas, Qt::Key_F4, Qt::AltModifier);
  listWidget_->close();
  QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(100, 100));
  EXPECT_EQ(Pending(), (std::vector<Event>{
                           qt_test::MakeEvent(EventKind::KeyDown, list_, platform::key::End),
                           qt_test::MakeEvent(EventKind::KeyDown, list_, platform::key::PageDown),
                           qt_test::MakeEvent(EventKind::Close, list_),
                           qt_test::MakeEvent(EventKind::Close, list_),
                           qt_test::MakeEvent(EventKind::RightButton, list_),
                       }));
  EXPECT_TRUE(listWidget_->isVisible()) << "the program decides when it closes";
}

// The program's own list window, run by ShowListWindow with the user's
// keys coming in while it waits.
class ProgramListWindowTest : public testing::Test {
 protected:
  // ShowListWindow works on the program's globals, so the main window is made the program's own
  // way and reached through g_shell, unlike the fixture above with its own handle.
  void SetUp() override {
    ASSERT_TRUE(
        QTest::qWaitForWindowExposed(qt_test::MakeProgramMainWindow(qt_test::Toolbar::Without)));
  }
  // The window handle and the lines are globals that outlive a test. They are reset so the next
  // test does not meet a destroyed window or old rows.
  void TearDown() override {
    platform::DestroyWindow(g_shell.mainWindow);
    g_shell.mainWindow = platform::kNoWindow;
    g_listLines.Clear();
  }

  // ShowListWindow does not hand out its window, so it is looked up among Qt's top-level widgets.
  // Null means no list window is open, which Show uses to tell that the steps are over.
  static platform::qt::ListWindow* OpenList() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* list = dynamic_cast<platform::qt::ListWindow*>(widget)) return list;
    }
    return nullptr;
  }

  // Runs ShowListWindow; each step runs while it waits for the user, one
  // after the other, and must leave the window closed at the end.
  void Show(std::vector<std::function<void(platform::qt::ListWindow*)>> steps) {
    // The timers' lambdas refer to locals of Show. With this object as their context, a timer
    // still pending when Show returns is dropped and can't call into dead variables.
    QObject running;  // the steps' timers go with it
    // A std::function, because the lambda has to name itself to queue the following step. It
    // captures next by reference but must copy step, which is gone once the call returns.
    std::function<void(std::size_t)> next = [&](std::size_t step) {
      platform::qt::ListWindow* list = OpenList();
      // A step that closes the window ends the chain here: no further timer is set, and any steps
      // left over do not run.
      if (list == nullptr) return;
      if (step < steps.size()) {
        steps[step](list);
        // Going back to the event loop between steps gives the program time to take the key just
        // pressed and draw again. That is why a step presses its key last and the next step checks
        // the result.
        QTimer::singleShot(10, &running, [&next, step] { next(step + 1); });
      } else {
        // Without the Escape below ShowListWindow would go on waiting and the whole test run would
        // hang, so the failure is recorded and the window closed.
        ADD_FAILURE() << "the window stayed open";
        QTest::keyClick(list->ClientCanvas(), Qt::Key_Escape);
      }
    };
    // Queued before the call that waits, so the first step runs from inside ShowListWindow's own
    // event loop.
    QTimer::singleShot(10, &running, [&next] { next(0); });
    ShowListWindow();
  }

  // Converted to the same pixel format that Expected draws in, so the two images can be compared
  // directly.
  static QImage Shown(platform::qt::ListWindow* list) {
    return list->ClientCanvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  static void Press(platform::qt::ListWindow* list, Qt::Key key) {
    QTest::keyClick(list->ClientCanvas(), key);
  }

  // The first row as Qt draws the text itself in the list's font.
  static QImage Expected(const QString& text, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // The images are compared pixel by pixel, so the text is drawn with hard edges; smoothed edges
    // would add shades between yellow and black.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    QFont font = platform::qt::QtFont(ListFont());
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 0));
    // drawText takes the baseline and not the top of the text. Moving down by the ascent puts the
    // top of the letters at the row's upper edge, and 2 is the left margin.
    painter.drawText(QPoint(2, QFontMetrics(font).ascent()), text);
    return image;
  }

  // Replaces the global list with lines numbered from 1, each with just a title, so the text of
  // any row can be foretold from its number.
  static void FillList(int count) {
    g_listLines.Clear();
    for (int i = 1; i <= count; ++i) {
      g_listLines.AppendItemLine(
          i, ComposeItem("Article " + std::to_string(i), "", "", "", "", "", ""));
    }
  }
};

// The state during the wait can be checked only from inside a step. After Show returns, the window
// must be gone and the main window enabled again, or the user could not go on working.
TEST_F(ProgramListWindowTest, OpensAsHighAsTheMainWindowWhileTheMainWindowIsDisabled) {
  FillList(100);
  g_shell.commandWord = "View [Index]";
  QWidget* main = platform::qt::WidgetOf(g_shell.mainWindow);
  Show({[&](platform::qt::ListWindow* list) {
    EXPECT_EQ(list->frameGeometry(), QRect(0, 0, 640, g_shell.mainWindowHeight));
    EXPECT_EQ(list->windowTitle(), QString("View [Index]"));
    EXPECT_FALSE(main->isEnabled());
    EXPECT_EQ(list->Bar(ScrollBar::Vertical)->minimum(), 1);
    // One less than the 100 lines, although the End key can still be checked against positions
    // below it, since a full window of rows keeps the top line well short of 99.
    EXPECT_EQ(list->Bar(ScrollBar::Vertical)->maximum(), 99);
    EXPECT_EQ(list->Bar(ScrollBar::Horizontal)->maximum(), 512);
    Press(list, Qt::Key_Escape);
  }});
  EXPECT_EQ(OpenList(), nullptr);
  EXPECT_TRUE(main->isEnabled());
}

TEST_F(ProgramListWindowTest, RowsInYellowOnBlackFollowTheKeysAndTheBars) {
  FillList(100);
  const platform::FontMetrics metrics = platform::MeasureFont(ListFont());
  // Rows are spaced by the font's height plus its external leading. Leaving out the leading would
  // shift each lower row a little further from where the program draws it.
  const int lineHeight = metrics.height + metrics.externalLeading;
  // Known only once the window is open, so the first step sets it and the later ones read it
  // through their reference captures.
  int rows = 0;
  QString firstRowAtEnd;
  Show(
      {[&](platform::qt::ListWindow* list) {
         QImage image = Shown(list);
         rows = image.height() / lineHeight;
         QSize rowSize(image.width(), lineHeight);
         std::string text =
             std::string(g_listLines.Line(1)).substr(0, image.width() / metrics.averageCharWidth);
         EXPECT_EQ(image.copy(QRect(QPoint(0, 0), rowSize)),
                   Expected(QString::fromStdString(text), rowSize))
             << "line 1, in the list's font";
         // The bottom right corner lies beyond the text, so it shows that the background is
         // painted over the whole canvas and not just behind the rows.
         EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::black));
         Press(list, Qt::Key_End);
       },
       [&](platform::qt::ListWindow* list) {
         EXPECT_EQ(list->Bar(ScrollBar::Vertical)->value(), 100 - rows + 1);
         QImage image = Shown(list);
         QSize rowSize(image.width(), lineHeight);
         std::string text =
             std::string(g_listLines.Line(100)).substr(0, image.width() / metrics.averageCharWidth);
         EXPECT_EQ(image.copy(QRect(QPoint(0, (rows - 1) * lineHeight), rowSize)),
                   Expected(QString::fromStdString(text), rowSize))
             << "line 100 in the last row";
         // Triggers the bar's own action, as a click above the thumb would, so this movement
         // reaches the program as a scroll event and not as a key.
         list->Bar(ScrollBar::Vertical)->triggerAction(QAbstractSlider::SliderPageStepSub);
         Press(list, Qt::Key_Right);
       },
       [&](platform::qt::ListWindow* list) {
         EXPECT_EQ(list->Bar(ScrollBar::Vertical)->value(), 100 - rows + 1 - (rows - 1));
         EXPECT_EQ(list->Bar(ScrollBar::Horizontal)->value(), 2);
         Press(list, Qt::Key_Escape);
       }});
  // Also fails if the steps never ran, because rows would still be 0.
  EXPECT_GT(rows, 20);
}

// The row mixes two character sets. Byte FB is the check mark in code page 437, while E9 and DC
// must show as é and Ü from Windows-1252; in code page 437 they would be Θ and ▄.
TEST_F(ProgramListWindowTest, TheDeletionMarkShowsAsCheckBesideAnAccentedLetter) {
  g_listLines.Clear();
  // The literal is split because a hex escape takes in every hex digit that follows: without the
  // breaks, the C of Caf and the b of ber would become part of the escapes.
  g_listLines.AppendItemLine(1, ComposeItem("\xFB"
                                            "Caf\xE9 \xDC"
                                            "ber",
                                            "", "", "", "", "", ""));
  Show({[&](platform::qt::ListWindow* list) {
    QImage image = Shown(list);
    const platform::FontMetrics metrics = platform::MeasureFont(ListFont());
    // Eighteen columns: four for the number, a blank, the mark, nine for the two words and three
    // trailing blanks. The 2 is the left margin.
    const int width = 2 + 18 * metrics.averageCharWidth;  // "   1 √Café Über" and a little
    const QSize rowSize(width, metrics.height);
    QImage row = image.copy(QRect(QPoint(0, 0), rowSize));
    EXPECT_EQ(row, Expected(QString::fromUtf8("   1 √Café Über   "), rowSize));
    EXPECT_NE(row, Expected(QString::fromUtf8("   1 √CafΘ ▄ber   "), rowSize))
        << "the two faces can be told apart";
    Press(list, Qt::Key_Escape);
  }});
}

// The lines first to last as a screen reader finds them under the list
// window: every line of the list is a child, whether shown or not.
std::vector<qt_test::Accessible> Rows(platform::qt::ListWindow* list, int first, int last) {
  QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(list->ClientCanvas());
  EXPECT_EQ(canvas->role(), QAccessible::List);
  EXPECT_EQ(canvas->parent()->role(), QAccessible::Window);
  EXPECT_EQ(canvas->parent()->text(QAccessible::Name), list->windowTitle());
  std::vector<qt_test::Accessible> rows;
  // Lines count from 1 and accessible children from 0, so line i is child i - 1.
  for (int i = first; i <= last; ++i) rows.push_back(qt_test::Read(canvas->child(i - 1)));
  return rows;
}

// Lines first to last as their rows read: the number in four columns, a
// blank, the title; the blanks that fill the row to the window's width
// are not read.
std::vector<qt_test::Accessible> Lines(int first, int last) {
  std::vector<qt_test::Accessible> lines;
  for (int i = first; i <= last; ++i) {
    QString mark = i == 2 ? QString::fromUtf8("\u221a") : QString();
    lines.push_back(
        {QAccessible::ListItem, QString("%1 %2Article %3").arg(i, 4).arg(mark).arg(i), ""});
  }
  return lines;
}

// Lines that are not on the screen: list items with no name, not showing.
void ExpectOffScreen(platform::qt::ListWindow* list, std::initializer_list<int> lines) {
  QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(list->ClientCanvas());
  for (int line : lines) {
    QAccessibleInterface* row = canvas->child(line - 1);
    // The assertion leaves the function at once, so a missing row is not used below.
    ASSERT_NE(row, nullptr) << line;
    EXPECT_EQ(row->role(), QAccessible::ListItem) << line;
    EXPECT_EQ(row->text(QAccessible::Name), "") << line;
    EXPECT_TRUE(row->state().invisible) << line;
    // A line off the screen must still know its place, so looking up the child's index has to lead
    // back to the same line.
    EXPECT_EQ(canvas->indexOfChild(row), line - 1) << line;
  }
}

TEST_F(ProgramListWindowTest,
       AScreenReaderFindsEveryLineByItsPlaceAndHearsTheTopOneAfterEachScroll) {
  // Made before the window opens, so that it is already listening when the list appears.
  qt_test::Listener listener;
  g_listLines.Clear();
  for (int i = 1; i <= 100; ++i) {
    std::string title = (i == 2 ? "\xFB" : "") + std::string("Article ") + std::to_string(i);
    g_listLines.AppendItemLine(i, ComposeItem(title, "", "", "", "", "", ""));
  }
  g_shell.commandWord = "View [Index]";
  const platform::FontMetrics metrics = platform::MeasureFont(ListFont());
  int rows = 0;
  // The line objects the focus went to, as they read when it came.
  auto heardTops = [] {
    std::vector<qt_test::Accessible> tops;
    // Focus events for other objects, such as the window itself, are passed over; only those about
    // a line count.
    for (const qt_test::Heard& h : qt_test::Listener::Of({QAccessible::Focus})) {
      if (h.about.role == QAccessible::ListItem) tops.push_back(h.about);
    }
    return tops;
  };
  // Kept from the first step to the second, while the same window stays open, to show that
  // scrolling gives the focus to another object and does not rename the old one.
  QAccessibleInterface* firstTop = nullptr;
  Show({[&](platform::qt::ListWindow* list) {
          rows = list->ClientCanvas()->height() / (metrics.height + metrics.externalLeading);
          QAccessibleInterface* canvas =
              QAccessible::queryAccessibleInterface(list->ClientCanvas());
          EXPECT_EQ(canvas->childCount(), 100) << "every line of the list, not only those shown";
          EXPECT_EQ(Rows(list, 1, rows), Lines(1, rows)) << "the rows shown, the mark as drawn";
          ExpectOffScreen(list, {rows + 1, 100});
          firstTop = canvas->child(0);
          EXPECT_TRUE(firstTop->state().focused);
          EXPECT_EQ(firstTop->text(QAccessible::Description), "1 of 100");
          EXPECT_EQ(canvas->child(99)->text(QAccessible::Description), "100 of 100");
          EXPECT_EQ(canvas->child(100), nullptr);
          // Drops what was heard while the window opened, so the next step hears just the result
          // of the key pressed below.
          qt_test::Listener::Forget();
          Press(list, Qt::Key_PageDown);
        },
        [&](platform::qt::ListWindow* list) {
          EXPECT_EQ(Rows(list, rows, 2 * rows - 1), Lines(rows, 2 * rows - 1));
          ExpectOffScreen(list, {1, rows - 1, 2 * rows});
          QAccessibleInterface* top =
              QAccessible::queryAccessibleInterface(list->ClientCanvas())->child(rows - 1);
          EXPECT_NE(top, firstTop) << "another line, another object";
          EXPECT_TRUE(top->state().focused);
          EXPECT_FALSE(firstTop->state().focused);
          // Events are compared only while the listener is active; the state of the rows is
          // checked either way.
          if (qt_test::Listener::Active()) {
            EXPECT_EQ(heardTops(), Lines(rows, rows));
          }
          qt_test::Listener::Forget();
          Press(list, Qt::Key_End);
        },
        [&](platform::qt::ListWindow* list) {
          EXPECT_EQ(Rows(list, 100 - rows + 1, 100), Lines(100 - rows + 1, 100));
          if (qt_test::Listener::Active()) {
            // Exactly one focus event is expected. A reader told of each line passed on the way
            // would speak all of them.
            EXPECT_EQ(heardTops(), Lines(100 - rows + 1, 100 - rows + 1));
            EXPECT_TRUE(qt_test::Listener::Of({QAccessible::NameChanged}).empty())
                << "a line keeps its name; only the focus moves";
          }
          qt_test::Listener::Forget();
          // The list is already at its end, so this key leaves the top line where it is, and the
          // next step expects silence.
          Press(list, Qt::Key_End);
        },
        [&](platform::qt::ListWindow* list) {
          EXPECT_EQ(Rows(list, 100 - rows + 1, 100), Lines(100 - rows + 1, 100));
          EXPECT_TRUE(qt_test::Listener::Of({QAccessible::Focus, QAccessible::NameChanged}).empty())
              << "drawn again the same, the lines have nothing new to say";
          Press(list, Qt::Key_Escape);
        }});
  EXPECT_GT(rows, 20);
}

}  // namespace
