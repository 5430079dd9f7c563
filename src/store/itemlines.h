// Items as the lines of an index file the program writes, and as a
// recovery copy holds them after its header: each line the 512 bytes of
// one item, with no line end among them, then CR LF.
#pragma once

#include <string_view>

// True when the bytes are whole such lines, none or more.
bool WholeItemLines(std::string_view lines);

// The number of whole lines of 514 bytes in the bytes.
int ItemLineCount(std::string_view lines);
