// The ids of the program's commands, named once: the menu bar (menu.cpp),
// the status texts and tooltips of the string table (strings.cpp), the
// toolbar, the command table (app/commands.cpp) and the commands that read
// a field or a choice from the id (search/, the View and Print lists) all
// take them from here. Menu ids, toolbar ids and character codes share one
// number space: a character whose code equals an id runs its command.
#pragma once

namespace command_id {

// The File menu.
inline constexpr int kRead = 1;
inline constexpr int kWrite = 2;
inline constexpr int kWriteAs = 3;
inline constexpr int kSize = 5;
inline constexpr int kClear = 6;
inline constexpr int kExit = 7;  // also Help's Quit
inline constexpr int kViewIndex = 200;
inline constexpr int kViewItem = 201;
inline constexpr int kPrintIndex = 230;
inline constexpr int kPrintItem = 231;

// The Data menu. The submenus of Sort, Modify and Find list their fields
// from their first id on, in the submenu's order (Source first, Title
// fourth); search/submenu.h turns an id into the field it names.
inline constexpr int kInput = 10;
inline constexpr int kSortFirst = 210;    // the four fields Sort orders by
inline constexpr int kModifyFirst = 220;  // six fields
inline constexpr int kFindFirst = 240;    // six fields, then Everything
inline constexpr int kSearchFieldCount = 6;
inline constexpr int kFindEverything = 246;

// The Utilities menu.
inline constexpr int kFreeSpace = 20;
inline constexpr int kCopyFiles = 21;
inline constexpr int kKillFiles = 22;
inline constexpr int kRenameFile = 23;
inline constexpr int kMakeFolder = 24;
inline constexpr int kChangeFolder = 25;

// The Help menu.
inline constexpr int kHelpContents = 30;
inline constexpr int kHelpOnHelp = 31;
inline constexpr int kAbout = 32;
inline constexpr int kDosPrompt = 33;

// The toolbar's buttons, in the toolbar's order from kFirstTool on; the
// tooltip of each is the string text of its id less kTooltipOffset.
inline constexpr int kFirstTool = 900;
inline constexpr int kReadTool = 900;
inline constexpr int kWriteTool = 901;
inline constexpr int kViewTool = 902;
inline constexpr int kPrintTool = 903;
inline constexpr int kSizeTool = 904;
inline constexpr int kClearTool = 905;
inline constexpr int kInputTool = 906;
inline constexpr int kModifyTool = 907;
inline constexpr int kFindTool = 908;
inline constexpr int kSortTool = 909;
inline constexpr int kUtilitiesTool = 910;
inline constexpr int kDosTool = 911;
inline constexpr int kAboutTool = 912;
inline constexpr int kHelpTool = 913;
inline constexpr int kExitTool = 914;
inline constexpr int kTooltipOffset = 100;

}  // namespace command_id
