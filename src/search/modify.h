// Modifying and deleting items found by the text of one field.
#pragma once

#include "search/searchfield.h"

// Asks for the search text, then shows each match in the edit form, where
// Yes stores the form back into the item, No leaves it and Abort stops.
// A title blanked and stored marks the item deleted. The command word is
// "Modify"; unsaved changes do not stop it.
void ModifyByField(SearchField field);
