// Entering one item: the form waits for OK or Cancel; an empty title, a
// duplicate of a stored item or a full store refuse the item.
#include "screens/input.h"

#include <cstddef>

#include "screens/formwait.h"
#include "screens/itemform.h"
#include "shell/colours.h"
#include "shell/painting.h"
#include "shell/recovery.h"
#include "shell/sounds.h"
#include "shell/state.h"
#include "store/pagenumber.h"

namespace {

constexpr char kDuplicateText[] = "This info already exists ...";

constexpr FormButton kInputButtons[] = {
    {form_id::kOk, 'O', Wave::GoAhead},
    {form_id::kCancel, 'C', Wave::Refusal},
};

const std::string& Field(const EditTexts& texts, ItemField field) {
  return texts[static_cast<std::size_t>(field)];
}

IndexItem ItemOf(const EditTexts& t) {
  return ComposeItem(Field(t, ItemField::Title), Field(t, ItemField::Authors),
                     Field(t, ItemField::Category), Field(t, ItemField::Source),
                     PageNumber(Field(t, ItemField::Page)), Field(t, ItemField::Comment),
                     Field(t, ItemField::OnLoanTo));
}

// The refusal of an item the store cannot take, shown while the form is open.
void Refuse(std::string_view text) {
  PlayWave(Wave::Refusal);
  FlashStatus(text, colour::DarkRed, kMessageTicks);
}

// Stores the form's item unless it is refused.
void StoreItem() {
  EditTexts texts = ReadEditForm();
  if (Field(texts, ItemField::Title).empty()) {
    PlayWave(Wave::Refusal);
    return;
  }
  IndexItem item = ItemOf(texts);
  if (g_store.IsDuplicate(item)) {
    Refuse(kDuplicateText);
  } else if (!g_store.AppendItem(item)) {
    Refuse(kStoreFullText);
  } else {
    NoteItemsChanged();
  }
}

}  // namespace

void EnterItem() {
  ShowEditForm(EditMode::Input, g_store.ItemCount() + 1);
  PlayWave(Wave::GoAhead);
  if (WaitOnForm(g_shell.editForm, kInputButtons, form_id::kCancel) == form_id::kOk) StoreItem();
  CloseForm(g_shell.editForm);
}
