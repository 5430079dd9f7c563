// The item forms on the scripted platform: every control of the view form
// and the edit form in its place, with its text and colours, and the
// entries read back stripped.
#include "screens/itemform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "script.h"
#include "session_test.h"
#include "shell/state.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Tests here open a form inside script::Call and then compare the lines it left in the transcript,
// or ask the script what the form holds. Fill and FormLines are the shared steps; the store and
// g_shell are the program's own globals.
class ItemFormTest : public SessionTest {
 protected:
  // The base set-up has to come first, and the program's start-up is run before a test shows a
  // form. The forms expected below have their top edge at 84, the T of this start-up.
  void SetUp() override {
    SessionTest::SetUp();
    script::Run();  // start-up places the main window: T = 42 + 42
  }
  // Items go to the store in the order given, so the nth string becomes item number n, which is
  // the number the forms are opened with.
  void Fill(const std::vector<std::string>& items) {
    for (const std::string& item : items) g_store.AppendItem(item);
  }
  // The transcript lines of the kinds of a form's making.
  static std::vector<std::string> FormLines() {
    // The lines stay in transcript order whatever the order of the kinds, so a test also pins that
    // controls are made before the form is shown, drawn and given the focus.
    return script::Lines({"form", "control", "show", "draw", "focus"});
  }
};

// 28 characters of words and 260 of x make 288, the limit of the comment entry in the edit form,
// so the field is full and has no blanks to strip.
const std::string kComment =  // 288 characters, to wrap in its box
    std::string("A long comment that goes on ") + std::string(260, 'x');
// Fills the loan field to its limit of 28, so neither padding nor stripping can change it.
const std::string kLoan = "Twenty-eight characters, ok!";  // 28

TEST_F(ItemFormTest, ViewFormShowsEachFieldInItsBoxWithItsColours) {
  // The expected lines below take these two texts as whole fields; stopping here tells a
  // miscounted constant from a fault in the form.
  ASSERT_EQ(kComment.size(), 288u);
  ASSERT_EQ(kLoan.size(), 28u);
  // The view form shows this byte as û, its character in the Windows code page; the list window
  // shows a check mark for it instead.
  std::string deleted =
      "\xFB"
      "Old title";  // the deletion mark, code 251
  // Two items are stored and the second is shown, so a form that ignored its number would show
  // \"First\" and fail.
  script::Call([&] {
    Fill({fixture::Item("First"),
          ComposeItem(deleted, "Ann Author", "Art", "Monthly", "  12", kComment, kLoan)});
    ShowViewForm(2, "View [Item]");
  });
  const std::string w = "window101 ";
  // The order is the order of making, not of the ids: the loan label and box, 1017 and 1018, come
  // before the pictures 1013 to 1016. Text fields keep their stored width, so \"Art\" is 3
  // characters and 13 blanks, 16 in all, while the page \"  12\" has lost its blanks. Rows stand
  // 20 pixels apart, each label 2 pixels below the top of its box.
  std::vector<std::string> expected = {
      "form window101 \"View [Item]\" (0,84)-(552,484) #C0C0C0 \"courier new\" -13 400",
      "control " + w + "1000 static left (10,10)-(110,28) \"Index #2\"",
      "control " + w + "1001 static right (2,32)-(90,46) \"Title: \"",
      "control " + w + "1002 static right (2,52)-(90,66) \"Author(s): \"",
      "control " + w + "1003 static right (2,72)-(90,86) \"Category: \"",
      "control " + w + "1004 static right (2,92)-(90,106) \"Source: \"",
      "control " + w + "1005 static right (2,112)-(90,126) \"Page #\"",
      "control " + w + "1006 static right (2,132)-(90,146) \"Comment: \"",
      "control " + w + "1007 box left (94,30)-(536,48) \"ûOld title" + std::string(54, ' ') + "\"",
      "control " + w + "1008 box left (94,50)-(536,68) \"Ann Author" + std::string(38, ' ') + "\"",
      "control " + w + "1009 box left (94,70)-(536,88) \"Art" + std::string(13, ' ') + "\"",
      "control " + w + "1010 box left (94,90)-(536,108) \"Monthly" + std::string(57, ' ') + "\"",
      "control " + w + "1011 box left (94,110)-(536,128) \"12\"",
      "control " + w + "1012 box left (94,130)-(536,344) \"" + kComment + "\"",
      "control " + w + "1017 static right (2,354)-(90,368) \"On LOAN to\"",
      "control " + w + "1018 box left (94,352)-(536,370) \"" + kLoan + "\"",
      "control " + w + "1013 picture (10,160)-(74,200) BITMAP_3/BITMAP_4 name=\"Prev\"",
      "control " + w + "1014 picture (10,200)-(74,240) BITMAP_5/BITMAP_6 name=\"Next\"",
      "control " + w + "1015 picture (10,240)-(74,280) BITMAP_7/BITMAP_8 name=\"Goto\"",
      "control " + w + "1016 picture (10,280)-(74,320) BITMAP_9/BITMAP_10 name=\"Exit\"",
      "show window101",
      "draw " + w + "1000 #FF0000 on #C0C0C0 \"Index #2\"",
  };
  // The six field labels differ only in id and text; they follow the number line and precede the
  // boxes in the drawing order.
  for (const char* label :
       {"1001 #000000 transparent \"Title: \"", "1002 #000000 transparent \"Author(s): \"",
        "1003 #000000 transparent \"Category: \"", "1004 #000000 transparent \"Source: \"",
        "1005 #000000 transparent \"Page #\"", "1006 #000000 transparent \"Comment: \""}) {
    expected.push_back("draw " + w + label);
  }
  // Field boxes are blue on white, and the drawn text carries the same padding as the control: 10
  // characters and 54 blanks for the title's 64.
  expected.push_back("draw " + w + "1007 #0000FF on #FFFFFF \"ûOld title" + std::string(54, ' ') +
                     "\"");
  expected.push_back("draw " + w + "1008 #0000FF on #FFFFFF \"Ann Author" + std::string(38, ' ') +
                     "\"");
  expected.push_back("draw " + w + "1009 #0000FF on #FFFFFF \"Art" + std::string(13, ' ') + "\"");
  expected.push_back("draw " + w + "1010 #0000FF on #FFFFFF \"Monthly" + std::string(57, ' ') +
                     "\"");
  expected.push_back("draw " + w + "1011 #0000FF on #FFFFFF \"12\"");
  expected.push_back("draw " + w + "1012 #0000FF on #FFFFFF \"" + kComment + "\"");
  // The loan pair breaks the pattern: its label is red on grey like the number line, and its box
  // is black and transparent like the field labels.
  expected.push_back("draw " + w + "1017 #FF0000 on #C0C0C0 \"On LOAN to\"");
  expected.push_back("draw " + w + "1018 #000000 transparent \"" + kLoan + "\"");
  // The focus comes after the drawing and goes to the Exit picture.
  expected.push_back("focus " + w + "1016");
  EXPECT_THAT(FormLines(), ElementsAreArray(expected));
  // The handle kept in g_shell is the one the transcript writes as window101.
  EXPECT_EQ(g_shell.viewForm, 101);
}

// The view form's boxes are not reached by the keyboard: a screen reader
// says the whole item, number, place and each field with its label, as
// the form opens, and each box is tied to its label.
TEST_F(ItemFormTest, ViewFormTellsAScreenReaderTheItemItsPlaceAndEachBoxsLabel) {
  // These are filled while the form is open and compared after the call has returned.
  std::string description, place;
  std::vector<int> labels;
  script::Call([&] {
    // Three items make the place \"2 of 3\". The title's literal is split after the second \\xE9
    // because the c that follows is a hex digit and would be read as part of the escape. The
    // comment is left empty to get the word \"blank\".
    Fill({fixture::Item("First"),
          ComposeItem("Caf\xE9 d\xE9"
                      "cor",
                      "Ann Author", "Art", "Monthly", "  12", "", "Bob"),
          fixture::Item("Third")});
    ShowViewForm(2, "View [Item]");
    description = script::FormDescription(g_shell.viewForm);
    place = script::ControlDescription(g_shell.viewForm, form_id::kNumberLine);
    // 1018 does not follow on from 1012, since the ids between them belong to the pictures and the
    // loan label.
    for (int box : {1007, 1008, 1009, 1010, 1011, 1012, 1018}) {
      labels.push_back(script::ControlLabel(g_shell.viewForm, box));
    }
    EXPECT_EQ(script::ControlLabel(g_shell.viewForm, 1001), 0) << "a label is labelled by none";
  });
  // The description is UTF-8 although the item holds code page bytes, and the page number is
  // spoken without its leading blanks.
  EXPECT_EQ(description,
            "Index #2, 2 of 3. Title: Caf\u00e9 d\u00e9cor. Author(s): Ann Author. Category: Art. "
            "Source: Monthly. Page # 12. Comment: blank. On LOAN to Bob");
  EXPECT_EQ(place, "2 of 3");
  // Each field box is tied to the id six below its own, 1007 to 1001 and so on; the loan box is
  // tied to 1017, just before it.
  EXPECT_THAT(labels, ElementsAre(1001, 1002, 1003, 1004, 1005, 1006, 1017));
}

TEST_F(ItemFormTest, EditFormForANewItemIsNumberedOneAfterTheLast) {
  script::Call([&] {
    // With 41 items stored the new one is 42; the test passes that number itself, and the form
    // shows it.
    Fill(fixture::Items(41));
    // The command word becomes the end of the form's caption, so it must be set before the form is
    // shown.
    g_shell.commandWord = "Input";
    ShowEditForm(EditMode::Input, 42);
  });
  const std::string w = "window101 ";
  // The entry limits are the field widths 64, 48, 16, 64, 4, 288 and 28, which add up to 512, the
  // length of a whole item. Here the loan pair is 1013 and 1014, not 1017 and 1018 as in the view
  // form. The focus starts in the title entry.
  std::vector<std::string> expected = {
      "form window101 \"FolioApp - Input\" (36,84)-(516,344) #C0C0C0 \"courier new\" -13 400",
      "control " + w + "1000 static left (10,10)-(470,28) \"Index #42\"",
      "control " + w + "1001 static right (2,32)-(90,46) \"Title: \"",
      "control " + w + "1002 static right (2,52)-(90,66) \"Author(s): \"",
      "control " + w + "1003 static right (2,72)-(90,86) \"Category: \"",
      "control " + w + "1004 static right (2,92)-(90,106) \"Source: \"",
      "control " + w + "1005 static right (2,112)-(90,126) \"Page #\"",
      "control " + w + "1006 static right (2,132)-(90,146) \"Comment: \"",
      "control " + w + "1007 entry (94,30)-(454,48) limit=64 \"\" name=\"Title\"",
      "control " + w + "1008 entry (94,50)-(454,68) limit=48 \"\" name=\"Author(s)\"",
      "control " + w + "1009 entry (94,70)-(454,88) limit=16 \"\" name=\"Category\"",
      "control " + w + "1010 entry (94,90)-(454,108) limit=64 \"\" name=\"Source\"",
      "control " + w + "1011 entry (94,110)-(454,128) limit=4 \"\" name=\"Page #\"",
      "control " + w + "1012 entry (94,130)-(454,148) limit=288 \"\" name=\"Comment\"",
      "control " + w + "1013 static right (2,212)-(90,226) \"On LOAN to\"",
      "control " + w + "1014 entry (94,210)-(454,228) limit=28 \"\" name=\"On LOAN to\"",
      "control " + w + "1 push Ok (160,160)-(224,200)",
      "control " + w + "2 push Cancel (256,160)-(320,200)",
      "show window101",
      "draw " + w + "1000 #FF0000 on #C0C0C0 \"Index #42\"",
      "draw " + w + "1001 #0000FF on #C0C0C0 \"Title: \"",
      "draw " + w + "1002 #0000FF on #C0C0C0 \"Author(s): \"",
      "draw " + w + "1003 #0000FF on #C0C0C0 \"Category: \"",
      "draw " + w + "1004 #0000FF on #C0C0C0 \"Source: \"",
      "draw " + w + "1005 #0000FF on #C0C0C0 \"Page #\"",
      "draw " + w + "1006 #0000FF on #C0C0C0 \"Comment: \"",
      "draw " + w + "1013 #FF0000 on #C0C0C0 \"On LOAN to\"",
      "focus " + w + "1007",
  };
  EXPECT_THAT(FormLines(), ElementsAreArray(expected));
}

TEST_F(ItemFormTest, ModifyFormHoldsTheFieldsStrippedAndTheDeleteHint) {
  std::vector<std::string> items = fixture::Items(6);
  // The seventh item has leading blanks in title and page, to be stripped, and a full comment and
  // loan field, to come through whole.
  items.push_back(ComposeItem("  Seventh", "B", "C", "D", "  12", kComment, kLoan));
  script::Call([&] {
    Fill(items);
    g_shell.commandWord = "Modify";
    ShowEditForm(EditMode::Modify, 7);
  });
  // The form's line is the first, so control 1000 + n stands at index n + 1: the title entry 1007
  // at 8, the loan entry 1014 at 15.
  std::vector<std::string> lines = script::Lines({"control", "form"});
  EXPECT_EQ(lines[0],
            "form window101 \"FolioApp - Modify\" (36,84)-(516,344) #C0C0C0 "
            "\"courier new\" -13 400");
  EXPECT_EQ(lines[1],
            "control window101 1000 static left (10,10)-(470,28) "
            "\"Index #7 [BLANK TITLE line to DELETE]\"");
  EXPECT_EQ(lines[8],
            "control window101 1007 entry (94,30)-(454,48) limit=64 \"Seventh\" name=\"Title\"");
  EXPECT_EQ(lines[12],
            "control window101 1011 entry (94,110)-(454,128) limit=4 \"12\" name=\"Page #\"");
  EXPECT_EQ(lines[13], "control window101 1012 entry (94,130)-(454,148) limit=288 \"" + kComment +
                           "\" name=\"Comment\"");
  EXPECT_EQ(lines[15], "control window101 1014 entry (94,210)-(454,228) limit=28 \"" + kLoan +
                           "\" name=\"On LOAN to\"");
  // The buttons are the last controls made. Modify has three of them, with ids of their own, where
  // Input has Ok as 1 and Cancel as 2.
  EXPECT_THAT(std::vector<std::string>(lines.end() - 3, lines.end()),
              ElementsAre("control window101 6 push Yes (128,160)-(192,200)",
                          "control window101 7 push No (208,160)-(272,200)",
                          "control window101 3 push Abort (288,160)-(352,200)"));
}

TEST_F(ItemFormTest, EntriesAreReadBackStrippedAndAsTheCodePageHoldsThem) {
  // The form stays open when this call returns, so that the typing below has entries to go to.
  script::Call([] {
    g_shell.commandWord = "Input";
    ShowEditForm(EditMode::Input, 1);
  });
  script::Type(1007, "  Café € au lait  ");
  script::Type(1011, "12345");  // the page takes four
  script::Type(1014, "Ā Bob");  // U+0100 is not in the code page: refused
  EditTexts texts;
  script::Call([&] {
    platform::WaitEvent();  // the typing happens while the program waits
  });
  script::Call([&] {
    // The entries must be read before the form is closed, as closing destroys the window that
    // holds them.
    texts = ReadEditForm();
    CloseForm(g_shell.editForm);
  });
  // The texts come in field order, so index 0 is entry 1007, 4 is 1011 and 6 is 1014. In the
  // Windows code page é is the byte E9 and € is 80; the blanks inside the title stay.
  EXPECT_EQ(texts[0], "Caf\xE9 \x80 au lait");
  EXPECT_EQ(texts[4], "1234");
  EXPECT_EQ(texts[6], "Bob");
  EXPECT_THAT(texts[1], IsEmpty());
  EXPECT_EQ(g_shell.editForm, platform::kNoWindow);
  EXPECT_EQ(script::LastLine("destroy"), "destroy window101");
}

}  // namespace
