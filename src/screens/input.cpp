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

namespace {

constexpr char kDuplicateText[] = "This info already exists ...";

constexpr FormButton kInputButtons[] = {
    {form_id::kOk, 'O', Wave::GoAhead},
    {form_id::kCancel, 'C', Wave::Refusal},
};

// The refusal of an item the store cannot take, shown while the form is open.
void Refuse(std::string_view text) {
  PlayWave(Wave::Refusal);
  FlashStatus(text, colour::DarkRed, kMessageTicks);
}

// Stores the form's item unless it is refused.
void StoreItem() {
  EditTexts texts = ReadEditForm();
  if (TextOf(texts, ItemField::Title).empty()) {
    PlayWave(Wave::Refusal);
    return;
  }
  IndexItem item = ItemOfTexts(texts, PageRule::NumberOnly);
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
