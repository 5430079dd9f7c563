// The item forms: the view form that shows one item in read-only boxes with
// the PREV, NEXT, GOTO and EXIT picture buttons, and the edit form of one
// entry per field with OK and Cancel (entering) or Yes, No and Abort
// (modifying). A form is made for one item, shown, and closed again; the
// commands that open them run their own waiting loops.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/types.h"
#include "store/store.h"

namespace form_id {
inline constexpr int kNumberLine = 1000;
inline constexpr int kPrev = 1013;  // the view form's picture buttons
inline constexpr int kNext = 1014;
inline constexpr int kGoto = 1015;
inline constexpr int kExit = 1016;
inline constexpr int kOk = 1;  // the edit form's push buttons
inline constexpr int kCancel = 2;
inline constexpr int kAbort = 3;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
}  // namespace form_id

enum class EditMode { Input, Modify };

// The texts of the seven entries in field order, Title to "On LOAN to".
using EditTexts = std::array<std::string, kFieldCount>;

// Shows item k (1 to n) captioned caption, EXIT focused; g_shell.viewForm
// is the form until it is closed.
void ShowViewForm(int k, std::string_view caption);
// Shows the edit form for item number k captioned "FolioApp - " and the
// command word, the Title entry focused; in Modify mode the entries hold
// item k's fields, stripped. g_shell.editForm is the form until closed.
void ShowEditForm(EditMode mode, int k);
// Puts the focus on the open edit form's entry of the field.
void FocusEntry(ItemField field);
// The entries of the open edit form, each stripped of blanks at both ends.
EditTexts ReadEditForm();
// The text of one field among the form's texts.
const std::string& TextOf(const EditTexts& texts, ItemField field);
// How the Page entry goes into the item: Input keeps its leading number
// only; Modify keeps a text that begins with no number as it stands.
enum class PageRule { NumberOnly, NumberOrText };
// The item the form's texts make.
IndexItem ItemOfTexts(const EditTexts& texts, PageRule page);
void CloseForm(platform::WindowHandle form);
// Shows the button pressed for 6 ticks; no Button event comes of it.
void PressFeedback(platform::WindowHandle form, int buttonId);
