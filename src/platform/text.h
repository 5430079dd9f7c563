// Code pages at the edge of the program. Items are bytes of the ANSI code
// page (Windows-1252), exactly as in the file; every other text is UTF-8.
// Item bytes are shown in the ANSI code page everywhere; only the deletion
// mark (code 251) keeps the face the OEM code page (437) gives it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string AnsiToUtf8(std::string_view ansi);
// The same, appended to *utf8.
void AppendAnsiAsUtf8(std::string_view ansi, std::string* utf8);
std::string OemToUtf8(std::string_view oem);

// The five codes Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) are shown as the C1 control characters of the same number, as the
// WHATWG mapping has them. Taking those characters back is for texts that
// carry item bytes (an exported index); typed text never holds them.
enum class UnassignedCodes { Refuse, TakeBack };

// False when the text holds a character that the ANSI code page cannot
// hold; such a text is refused, never changed.
bool Utf8ToAnsi(std::string_view utf8, std::string* ansi,
                UnassignedCodes unassigned = UnassignedCodes::Refuse);
// The same without a copy where none is needed: *ansi is the text itself
// when it holds ASCII alone (the code page's own codes), else the text
// converted into *room.
bool Utf8ToAnsi(std::string_view utf8, std::string* room, std::string_view* ansi,
                UnassignedCodes unassigned = UnassignedCodes::Refuse);

// The control codes (0 to 31, and 127), which no field of an item may hold:
// a line break there would end the item's line in the file. Entries refuse
// them as typed and take each one pasted in as a blank.
constexpr bool IsControlCode(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 0x20 || code == 0x7F;
}
// The text with each control code a blank; the same in ANSI and in UTF-8,
// whose sequences hold no byte below 128.
std::string BlankControlCodes(std::string_view text);

}  // namespace platform
