// The one-line entry: what comes back on Enter and on Esc, what the entry
// refuses, and where the dialog stands.
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>

#include "platform/utilkit/utilkit.h"
#include "utilkit_dialog_driver.h"

namespace {

using utilkit_test::AnswerNextDialog;
using utilkit_test::FocusName;
using utilkit_test::Press;
using utilkit_test::Type;

constexpr int kTop = 84;
constexpr std::int32_t kWidth = 260;  // 10 x (21 + 1 + 4) for 1234 items

// answer goes in as the preset and comes back as the text entered. result starts at -1, which is
// neither the 1 of an accepted entry nor the 0 of one given up.
struct Call {
  std::string answer;
  std::int16_t result = -1;
};

// Asks with the texts of the number prompt and answers with the steps given.
Call Ask(std::string preset, std::int16_t maxChars, std::int32_t width,
         std::function<void(QWidget*)> answer) {
  Call call{std::move(preset)};
  // Queued before INPUT_STRING, which blocks until the dialog closes. The steps therefore run in
  // the middle of the next call, and Ask returns only what is left after it.
  AnswerNextDialog(std::move(answer));
  call.result = utilkit::INPUT_STRING("View [Item]", "[between 1 - 1234]", "Enter Starting Item #",
                                      call.answer, maxChars, width, kTop);
  return call;
}

QString Entry(QWidget* dialog) { return dialog->findChild<QLineEdit*>("entry")->text(); }

TEST(InputString, ThePresetAnswerComesBackUnchangedOnEnter) {
  Call call = Ask("1", 4, kWidth, [](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "View [Item]");
    EXPECT_EQ(FocusName(dialog), "entry");
    EXPECT_EQ(Entry(dialog), "1");
    Press(dialog, Qt::Key_Return);
  });
  EXPECT_EQ(call.answer, "1");
  EXPECT_EQ(call.result, 1);
}

// The offered "1" is selected when the dialog opens, so typing gives "27" and not "127".
TEST(InputString, TypingReplacesTheOfferedTextAndEnterTakesIt) {
  Call call = Ask("1", 4, kWidth, [](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    Type(dialog, "27");
    Press(dialog, Qt::Key_Enter);
  });
  EXPECT_EQ(call.answer, "27");
  EXPECT_EQ(call.result, 1);
}

TEST(InputString, EscapeCancelAndClosingAllGiveNothing) {
  const std::function<void(QWidget*)> ways[] = {
      [](QWidget* dialog) { Press(dialog, Qt::Key_Escape); },
      [](QWidget* dialog) {
        QAbstractButton* cancel =
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
        // The bound keeps this from tabbing forever if Cancel cannot be reached; the assertion
        // after the loop then reports it.
        for (int tab = 0; tab < 3 && dialog->focusWidget() != cancel; ++tab) {
          Press(dialog, Qt::Key_Tab);
        }
        ASSERT_EQ(dialog->focusWidget(), cancel);
        Press(dialog, Qt::Key_Space);
      },
      [](QWidget* dialog) { dialog->close(); },
  };
  for (const auto& way : ways) {
    Call call = Ask("12", 4, kWidth, [&](QWidget* dialog) {
      ASSERT_NE(dialog, nullptr);
      // An edit comes first, so each way out must drop both the typed "3" and the preset "12": the
      // answer ends up empty, not restored.
      Type(dialog, "3");
      way(dialog);
    });
    EXPECT_EQ(call.answer, "");
    EXPECT_EQ(call.result, 0);
  }
}

// maxChars is 2, so the third character of "100" is turned away while typing and the first two
// stay.
TEST(InputString, TheEntryTakesNoMoreThanTheRoomGiven) {
  Call call = Ask("", 2, kWidth, [](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    Type(dialog, "100");
    EXPECT_EQ(Entry(dialog), "10");
    Press(dialog, Qt::Key_Return);
  });
  EXPECT_EQ(call.answer, "10");
}

TEST(InputString, RefusesCharactersTheItemsCodePageCannotHold) {
  Call call = Ask("", 10, kWidth, [](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    // The Cyrillic letter and the emoji are dropped while the euro sign and the umlaut stay. Type
    // sends the emoji as two surrogate halves, and neither may remain in the entry.
    Type(dialog, QString::fromUtf8("aЖ€ü😀b"));
    Press(dialog, Qt::Key_Return);
  });
  EXPECT_EQ(call.answer, "a€üb");
}

// The answer becomes a search or an item's text: a pasted line break or
// tab is a blank, as it would be in the item forms.
TEST(InputString, APastedControlCodeBecomesABlank) {
  Call call = Ask("", 20, kWidth, [](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    QApplication::clipboard()->setText("Paste\r\nTest\t!");
    QTest::keyClick(dialog->findChild<QLineEdit*>("entry"), Qt::Key_V, Qt::ControlModifier);
    // Each control code becomes one blank of its own: the carriage return and line feed give two,
    // the tab one.
    EXPECT_EQ(Entry(dialog), "Paste  Test !");
    Press(dialog, Qt::Key_Return);
  });
  EXPECT_EQ(call.answer, "Paste  Test !");
}

TEST(InputString, StandsAtTheLeftEdgeUnderTheTopAsWideAsAskedOrAsItsTexts) {
  // 260 is the usual width, 600 leaves room to spare, and 40 is too narrow for the texts, so the
  // dialog must grow to its minimum size hint.
  for (std::int32_t width : {260, 600, 40}) {
    Ask("1", 4, width, [width](QWidget* dialog) {
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->pos(), QPoint(0, kTop));
      EXPECT_EQ(dialog->width(), std::max(width, dialog->minimumSizeHint().width()));
      for (QLabel* label : dialog->findChildren<QLabel*>()) {
        // A label narrower than its size hint would cut its text.
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
      }
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      for (QAbstractButton* button : buttons->buttons()) {
        // A button's position is relative to the button box, so it is mapped to the dialog before
        // testing that it lies fully inside.
        QRect inDialog(button->mapTo(dialog, QPoint(0, 0)), button->size());
        EXPECT_TRUE(dialog->rect().contains(inDialog));
        EXPECT_GE(button->width(), button->minimumSizeHint().width());
      }
      Press(dialog, Qt::Key_Escape);
    });
  }
}

}  // namespace
