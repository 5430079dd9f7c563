// The Utilities choice list: the six disk jobs offered in one popup.
#pragma once

void UtilitiesCommand();
