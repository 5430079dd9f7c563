// Print Item: the user names a starting item, accepts items one by one,
// and the accepted items are printed in full.
#pragma once

void PrintItems();
