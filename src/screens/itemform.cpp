// The two item forms' controls, placed on one grid of rows and labels.
#include "screens/itemform.h"

#include <cassert>
#include <string>
#include <string_view>

#include "platform/events.h"
#include "platform/forms.h"
#include "platform/text.h"
#include "platform/window.h"
#include "shell/bitmaps.h"
#include "shell/colours.h"
#include "shell/state.h"
#include "shell/textrules.h"
#include "store/pagenumber.h"
#include "store/store.h"

namespace {

using platform::Align;
using platform::ControlKind;
using platform::ControlSpec;
using platform::Rect;

constexpr char kNumberText[] = "Index #";
constexpr char kDeleteHint[] = " [BLANK TITLE line to DELETE]";
constexpr char kLoanText[] = "On LOAN to";
constexpr char kBlankField[] = "blank";  // an empty field, as a screen reader says it
const platform::Font kFormFont{"courier new", -13, 400};
constexpr int kFeedbackTicks = 6;

// The rows both forms share: a right-aligned label at x 2 and its field's
// box or entry at x 94.
struct Row {
  // Each labelY is 2 more than its valueY, which sets the label a little below the top edge of its
  // box or entry.
  const char* label;
  int labelId;
  int labelY;
  ItemField field;
  int valueId;
  int valueY;
};
// Title must stay first, since ShowEditForm focuses the entry of row 0. The loan field is no row
// here because its place and ids differ between the forms.
constexpr Row kRows[] = {
    {"Title: ", 1001, 32, ItemField::Title, 1007, 30},
    {"Author(s): ", 1002, 52, ItemField::Authors, 1008, 50},
    {"Category: ", 1003, 72, ItemField::Category, 1009, 70},
    {"Source: ", 1004, 92, ItemField::Source, 1010, 90},
    {"Page #", 1005, 112, ItemField::Page, 1011, 110},
    {"Comment: ", 1006, 132, ItemField::Comment, 1012, 130},
};
constexpr int kLabelX = 2, kLabelWidth = 88, kLabelHeight = 14;
constexpr int kValueX = 94, kValueHeight = 18;

// The frame's top is left out: MakeForm takes it from DialogTop() for both forms.
struct FormGeometry {
  int left;
  int width;
  int height;
  int numberWidth;  // of the "Index #" line at (10, 10)
  int valueWidth;
};
// A value box starts at 94 and is 110 narrower than the form, which leaves 16 free at its right.
constexpr FormGeometry kView{0, kMainWindowWidth, 400, 100, kMainWindowWidth - 110};
// Centred across the main window; an entry runs from 94 to 454 of the 480.
constexpr FormGeometry kEdit{(kMainWindowWidth - 480) / 2, 480, 260, 460, 360};
// The box runs from 130 to 344 and so ends 8 above the loan box at 352; a taller one must move
// that row too.
constexpr int kCommentBoxHeight = 214;  // the view form's comment box, tall enough to wrap

// The "On LOAN to" row of each form: label id and y, value id and y.
struct LoanRow {
  int labelId;
  int labelY;
  int valueId;
  int valueY;
};
// The two forms number this row differently because 1013 to 1016 are the picture buttons of the
// view form. The same id can therefore mean two controls: 1014 is NEXT there, but the loan entry
// in the edit form.
constexpr LoanRow kViewLoan{1017, 354, 1018, 352};
constexpr LoanRow kEditLoan{1013, 212, 1014, 210};

// The picture buttons in a column at x 10, 40 apart; button k shows
// picture k of the bitmaps.
constexpr int kPictureIds[kPictureButtonCount] = {form_id::kPrev, form_id::kNext, form_id::kGoto,
                                                  form_id::kExit};
// What a screen reader calls each picture button, for its face shows no text.
constexpr const char* kPictureNames[kPictureButtonCount] = {"Prev", "Next", "Goto", "Exit"};
// Four buttons fill 160 to 320 in the label column, below the Comment label and above the loan
// label at 354.
constexpr int kPictureX = 10, kPictureTop = 160, kButtonWidth = 64, kButtonHeight = 40;

struct PushButton {
  int id;
  int x;
  platform::StandardButton meaning;
};
// Both sets are centred in the 480 wide form: these two span 160 to 320, the three for modifying
// 128 to 352.
constexpr PushButton kInputButtons[] = {{form_id::kOk, 160, platform::StandardButton::Ok},
                                        {form_id::kCancel, 256, platform::StandardButton::Cancel}};
constexpr PushButton kModifyButtons[] = {{form_id::kYes, 128, platform::StandardButton::Yes},
                                         {form_id::kNo, 208, platform::StandardButton::No},
                                         {form_id::kAbort, 288, platform::StandardButton::Abort}};
// The buttons end at 200, between the Comment entry, which ends at 148, and the loan entry at 210.
constexpr int kPushButtonY = 160;

// Rect holds edges, not sizes, so the layout's widths and heights are turned into right and bottom
// here.
Rect At(int x, int y, int width, int height) { return Rect{x, y, x + width, y + height}; }

// An entry is read out by its label's text without the colon and blanks
// that end it: "Title: " names the entry "Title".
std::string EntryName(std::string_view label) {
  while (!label.empty() && (label.back() == ' ' || label.back() == ':')) label.remove_suffix(1);
  return std::string(label);
}

platform::WindowHandle MakeForm(const FormGeometry& geometry, std::string caption,
                                std::string description = {}) {
  platform::FormSpec request;
  request.caption = std::move(caption);
  request.description = std::move(description);
  request.frame = At(geometry.left, DialogTop(), geometry.width, geometry.height);
  request.background = colour::LightGrey;
  request.font = kFormFont;
  return platform::CreateForm(request);
}

void AddStatic(platform::WindowHandle form, int id, ControlKind kind, Rect rect, std::string text,
               Align align) {
  ControlSpec control;
  control.id = id;
  control.kind = kind;
  control.rect = rect;
  control.text = std::move(text);
  control.align = align;
  platform::AddControl(form, control);
}

void AddLabel(platform::WindowHandle form, int id, int y, const char* text) {
  AddStatic(form, id, ControlKind::Static, At(kLabelX, y, kLabelWidth, kLabelHeight), text,
            Align::Right);
}

// The "Index #" line, described for a screen reader by the item's place.
void AddNumberAndLabels(platform::WindowHandle form, const FormGeometry& geometry,
                        std::string number, std::string place = {}) {
  ControlSpec control;
  control.id = form_id::kNumberLine;
  control.kind = ControlKind::Static;
  control.rect = At(10, 10, geometry.numberWidth, kValueHeight);
  control.text = std::move(number);
  control.description = std::move(place);
  platform::AddControl(form, control);
  for (const Row& row : kRows) AddLabel(form, row.labelId, row.labelY, row.label);
}

void AddEntry(platform::WindowHandle form, int id, int y, ItemField field, std::string text,
              std::string_view label) {
  ControlSpec control;
  control.id = id;
  control.kind = ControlKind::Entry;
  control.rect = At(kValueX, y, kEdit.valueWidth, kValueHeight);
  control.text = std::move(text);
  control.limit = ColumnsOf(field).width;
  control.name = EntryName(label);
  platform::AddControl(form, control);
}

void AddPushButtons(platform::WindowHandle form, EditMode mode) {
  auto add = [form](const PushButton& button) {
    ControlSpec control;
    control.id = button.id;
    control.kind = ControlKind::PushButton;
    control.rect = At(button.x, kPushButtonY, kButtonWidth, kButtonHeight);
    control.standard = button.meaning;
    platform::AddControl(form, control);
  };
  if (mode == EditMode::Input) {
    for (const PushButton& button : kInputButtons) add(button);
  } else {
    for (const PushButton& button : kModifyButtons) add(button);
  }
}

// The item's place among all items, said beside its number: at the last
// item the user hears why Next moved nowhere.
std::string PlaceText(int k) { return Decimal(k) + " of " + Decimal(g_store.ItemCount()); }

// One field as a screen reader says it: its label, and its value or that
// it is blank.
std::string SaidField(std::string_view label, std::string_view value) {
  while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
  const std::string said = Stripped(std::string(value));
  return std::string(label) + " " + (said.empty() ? kBlankField : platform::AnsiToUtf8(said));
}

// The view form's value box, tied to its label for a screen reader.
void AddValue(platform::WindowHandle form, int id, int labelId, Rect rect, std::string text) {
  ControlSpec control;
  control.id = id;
  control.kind = ControlKind::BorderedStatic;
  control.rect = rect;
  control.text = std::move(text);
  control.labelledBy = labelId;
  platform::AddControl(form, control);
}

}  // namespace

void ShowViewForm(int k, std::string_view caption) {
  assert(g_shell.viewForm == platform::kNoWindow);
  std::string_view item = g_store.ItemAt(k - 1);
  // The whole item as a screen reader says it when the form opens: the
  // boxes are not reached by the keyboard.
  std::string said = kNumberText + Decimal(k) + ", " + PlaceText(k);
  for (const Row& row : kRows) said += ". " + SaidField(row.label, FieldText(item, row.field));
  said += ". " + SaidField(kLoanText, FieldText(item, ItemField::OnLoanTo));
  platform::WindowHandle form = MakeForm(kView, std::string(caption), std::move(said));
  AddNumberAndLabels(form, kView, kNumberText + Decimal(k), PlaceText(k));
  for (const Row& row : kRows) {
    std::string text = FieldText(item, row.field);
    if (row.field == ItemField::Page) text = Stripped(text);
    int height = row.field == ItemField::Comment ? kCommentBoxHeight : kValueHeight;
    AddValue(form, row.valueId, row.labelId, At(kValueX, row.valueY, kView.valueWidth, height),
             std::move(text));
  }
  AddLabel(form, kViewLoan.labelId, kViewLoan.labelY, kLoanText);
  AddValue(form, kViewLoan.valueId, kViewLoan.labelId,
           At(kValueX, kViewLoan.valueY, kView.valueWidth, kValueHeight),
           FieldText(item, ItemField::OnLoanTo));
  for (int b = 0; b < kPictureButtonCount; ++b) {
    ControlSpec control;
    control.id = kPictureIds[b];
    control.kind = ControlKind::PictureButton;
    control.rect = At(kPictureX, kPictureTop + b * kButtonHeight, kButtonWidth, kButtonHeight);
    control.upFace = g_bitmaps.upFaces[b];
    control.downFace = g_bitmaps.downFaces[b];
    control.name = kPictureNames[b];
    platform::AddControl(form, control);
  }
  // The colour hook knows the form from here on, before it is first drawn.
  g_shell.viewForm = form;
  platform::ShowForm(form);
  platform::SetControlFocus(form, form_id::kExit);
}

void ShowEditForm(EditMode mode, int k) {
  assert(g_shell.editForm == platform::kNoWindow);
  platform::WindowHandle form = MakeForm(kEdit, CommandCaption());
  std::string number = kNumberText + Decimal(k);
  if (mode == EditMode::Modify) number += kDeleteHint;
  AddNumberAndLabels(form, kEdit, std::move(number));
  auto text = [mode, k](ItemField field) {
    return mode == EditMode::Modify ? Stripped(FieldText(g_store.ItemAt(k - 1), field))
                                    : std::string();
  };
  for (const Row& row : kRows) {
    AddEntry(form, row.valueId, row.valueY, row.field, text(row.field), row.label);
  }
  AddLabel(form, kEditLoan.labelId, kEditLoan.labelY, kLoanText);
  AddEntry(form, kEditLoan.valueId, kEditLoan.valueY, ItemField::OnLoanTo,
           text(ItemField::OnLoanTo), kLoanText);
  AddPushButtons(form, mode);
  g_shell.editForm = form;
  platform::ShowForm(form);
  platform::SetControlFocus(form, kRows[0].valueId);
}

void FocusEntry(ItemField field) {
  assert(g_shell.editForm != platform::kNoWindow);
  // Starts from the loan entry because OnLoanTo has no row in kRows; a field that is found there,
  // such as Page with 1011, replaces it.
  int id = kEditLoan.valueId;
  for (const Row& row : kRows) {
    if (row.field == field) id = row.valueId;
  }
  platform::SetControlFocus(g_shell.editForm, id);
}

// Must run before CloseForm, since the texts live in the form's controls. Each text is stored
// under its field's number, so the order of the rows does not matter, and a title of blanks comes
// back empty.
EditTexts ReadEditForm() {
  assert(g_shell.editForm != platform::kNoWindow);
  EditTexts texts;
  for (const Row& row : kRows) {
    texts[static_cast<std::size_t>(row.field)] =
        Stripped(platform::ReadEntry(g_shell.editForm, row.valueId));
  }
  texts[static_cast<std::size_t>(ItemField::OnLoanTo)] =
      Stripped(platform::ReadEntry(g_shell.editForm, kEditLoan.valueId));
  return texts;
}

const std::string& TextOf(const EditTexts& texts, ItemField field) {
  return texts[static_cast<std::size_t>(field)];
}

IndexItem ItemOfTexts(const EditTexts& t, PageRule page) {
  const std::string& pageText = TextOf(t, ItemField::Page);
  return ComposeItem(TextOf(t, ItemField::Title), TextOf(t, ItemField::Authors),
                     TextOf(t, ItemField::Category), TextOf(t, ItemField::Source),
                     page == PageRule::NumberOnly ? PageNumber(pageText) : StoredPage(pageText),
                     TextOf(t, ItemField::Comment), TextOf(t, ItemField::OnLoanTo));
}

// Clears whichever handle held the form, so that the assert in the next ShowViewForm or
// ShowEditForm passes. The parameter is a copy, so callers may pass g_shell.viewForm itself.
void CloseForm(platform::WindowHandle form) {
  platform::DestroyWindow(form);
  if (g_shell.viewForm == form) g_shell.viewForm = platform::kNoWindow;
  if (g_shell.editForm == form) g_shell.editForm = platform::kNoWindow;
}

void PressFeedback(platform::WindowHandle form, int buttonId) {
  platform::ShowButtonPressed(form, buttonId);
  // Holds up the caller for the whole time, so the pressed face can be seen before the form is
  // closed.
  platform::WaitMs(kFeedbackTicks * kTickMs);
}
