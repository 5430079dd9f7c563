// Browsing items: the Item choice of View. Asks for a starting item, then
// pages through the index one fresh view form at a time.
#pragma once

// The command word is "View" and the index holds items.
void BrowseItems();
