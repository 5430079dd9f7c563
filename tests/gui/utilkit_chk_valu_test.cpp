// The number check over a table of texts: what passes, and the box shown
// for what does not.
#include <QMessageBox>
#include <climits>
#include <string>

#include "platform/utilkit/utilkit.h"
#include "utilkit_dialog_driver.h"

namespace {

using utilkit_test::AnswerNextDialog;
using utilkit_test::Press;

// One row of the table. low and high are inclusive, as "1" and "57" both pass for 1 to 57, and
// passes also decides whether a box is expected.
struct Case {
  std::int32_t low;
  std::int32_t high;
  const char* text;
  bool passes;
};

const Case kCases[] = {
    {1, 57, "1", true},
    {1, 57, "57", true},
    {1, 57, " 7 ", true},
    {1, 57, "+7", true},
    {1, 57, "007", true},
    {1, 57, "0", false},
    {1, 57, "58", false},
    {1, 57, "", false},
    {1, 57, "   ", false},
    {1, 57, "abc", false},
    {1, 57, "12a", false},
    {1, 57, "1 2", false},
    {1, 57, "7.0", false},
    {1, 57, "-3", false},
    {-5, 5, "-3", true},
    {-5, 5, "+-3", false},
    {-5, 5, "- 3", false},
    {1, 57, "4294967297", false},  // 2^32 + 1: 1 if it wrapped at 32 bits
    {1, 57, "99999999999999999999999", false},
    {INT32_MIN, INT32_MAX, "9223372036854775808", false},
    {INT32_MIN, INT32_MAX, "-2147483648", true},
    {1, 57, "\xd9\xa3", false},  // a digit of another script
    {1, 57, "%2", false},
};

TEST(ChkValu, PassesWholeNumbersInRangeAndShowsABoxForEverythingElse) {
  for (const Case& item : kCases) {
    SCOPED_TRACE(std::string("'") + item.text + "' from " + std::to_string(item.low) + " to " +
                 std::to_string(item.high));
    bool boxShown = false;
    std::string caption, message;
    // When a box opens, this runs in the box's own event loop, before CHK_VALU returns; otherwise
    // it stays queued. It holds this pass's locals by reference, so the processEvents call below
    // must run it before they go out of scope or the next row opens a box.
    AnswerNextDialog([&](QWidget* dialog) {
      if (dialog == nullptr) return;
      boxShown = true;
      caption = dialog->windowTitle().toStdString();
      message = static_cast<QMessageBox*>(dialog)->text().toStdString();
      Press(dialog, Qt::Key_Return);
    });
    std::int16_t result = utilkit::CHK_VALU(item.low, item.high, item.text);
    QCoreApplication::processEvents();  // the answer runs now when no box opened
    EXPECT_EQ(result != 0, item.passes);
    EXPECT_EQ(boxShown, !item.passes);
    if (!item.passes) {
      EXPECT_EQ(caption, "Check value");
      // The text is quoted exactly as given: three blanks stay three blanks between the quotes,
      // and "%2" must come through even though chained QString::arg calls would take it for a
      // place marker.
      EXPECT_EQ(message, std::string("'") + item.text + "' is not a whole number from " +
                             std::to_string(item.low) + " to " + std::to_string(item.high) + "!");
    }
  }
}

// 10 is one above the top of 1 to 9, so the box opens, and Escape ends it with the same 0 that
// Return gives.
TEST(ChkValu, TheBoxIsClosedByEscapeToo) {
  AnswerNextDialog([](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    Press(dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(utilkit::CHK_VALU(1, 9, "10"), 0);
}

}  // namespace
