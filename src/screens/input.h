// Entering items: the edit form for one new item, stored at the end of the
// index once OK confirms it.
#pragma once

// The command word is "Input". Enters at most one item.
void EnterItem();
