// The scripted platform: the program runs on it in the tests exactly as on
// Qt, but its events and dialog answers come from a script, and everything
// it shows, plays or asks is written to a transcript, one line a call.
//
// A test sets up the state before (files, configuration), lists the steps
// in the order the program will meet them, runs the program, and compares
// the transcript and the files after. A dialog the script did not expect,
// or a step the program never asked for, fails the test with both named.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/printer.h"
#include "platform/system.h"
#include "platform/window.h"

namespace script {

struct Config {
  platform::Size screen{640, 480};
  std::uint64_t freeMemory = 16u << 20;  // enough for the full capacity of 10000
  bool mouse = true;
  std::string workingFolder = "/tmp/";
  // Where the program's executable lies (as an installed program's, with
  // no manual beside it unless a test puts one there); empty: the system
  // cannot tell.
  std::string executableFolder = "/nonexistent/folioset/bin/";
  platform::LocalTime time{1998, 9, 3, 4, 14, 30, 0};  // Thu, Sep 3/98 14:30:00
  // Outer frame less client area, and the client area's offset in it.
  platform::Size frameExtra{8, 46};
  platform::Point clientOffset{4, 42};
  bool recordDrawing = true;  // fills, lines and texts
  bool recordMeter = true;
  // The list window's outer frame less its client area (frame, caption
  // and the two scroll bars): on a 640 x 480 screen the list shows 30 rows.
  platform::Size listFrameExtra{24, 30};
  std::map<std::string, std::string> environment;
  // The programs StartDetached finds and starts, by the name it is given;
  // any other fails to start.
  std::set<std::string> startablePrograms;
  // The default printer as the print system reports it, and its printable
  // area in device pixels (neither side a whole number of grid cells).
  platform::PrinterState printer = platform::PrinterState::Ready;
  platform::Size printableArea{2450, 3310};
  // Whether the print system refuses the job when it ends, as a printer
  // removed while the job runs, or one taking no jobs, does.
  bool printJobsRefused = false;
};

// The window handle the scripted platform gives the main window.
inline constexpr platform::WindowHandle kMainWindow = 1;

// Starts a new session: empties script and transcript, forgets windows,
// timers and hooks.
void Begin(const Config& config = Config{});

// Events, handed to the program's WaitEvent in order.
void Event(const platform::Event& event);
void Char(int code);
void Command(int id, platform::CommandSource source = platform::CommandSource::Menu);
void RightClick(platform::WindowHandle window = kMainWindow);
void Close(platform::WindowHandle window = kMainWindow);
void Tick(platform::WindowHandle window = kMainWindow, int timerId = 1);
void Paint(platform::WindowHandle window = kMainWindow);
void SysKey(int key, platform::WindowHandle window = kMainWindow);
void Key(int key, platform::WindowHandle window = kMainWindow);

// Forms. An event for kCurrentForm goes to the form shown last that is
// still open when the program takes the event. Handles of forms count up
// from kFirstForm.
inline constexpr platform::WindowHandle kCurrentForm = -1;
inline constexpr platform::WindowHandle kFirstForm = 101;
void Click(int buttonId);  // a button of the current form, activated
// Typing into an entry of the current form while the program waits: the
// entry takes the focus and each character goes in at its cursor, refused
// beyond the entry's limit, outside the ANSI code page or as a control
// code, as on Qt.
void Type(int entryId, std::string utf8);
// The same, the entry's text first selected whole, as Ctrl+A selects it on
// Qt: what is typed replaces it, and an empty text empties the entry.
void Retype(int entryId, std::string utf8);
// Pasting into an entry of the current form while the program waits, as
// Ctrl+V pastes on Qt: the entry takes the focus and the text goes in at
// its cursor, cut to the room the limit leaves, each control code a blank;
// a text with a character outside the ANSI code page is refused whole.
void Paste(int entryId, std::string utf8);
// The list window, while it is open, and an action on one of its bars;
// value is the thumb's position where the action is ThumbTrack.
inline constexpr platform::WindowHandle kListWindow = 2;
void Scroll(platform::ScrollBar bar, platform::ScrollAction action, int value = 0);

// Toolkit work that runs the program's hooks while WaitEvent waits.
void HighlightMenuItem(int itemId);     // the menu-select hook
void HoverToolbarButton(int buttonId);  // the tooltip hook; the text goes to the transcript
// Runs fn inside the program while it waits for its next event: a test's
// way to change what no built command can change yet.
void Do(std::function<void()> fn);
// Time passes while the program waits for its next event: the script's
// clock moves on by ms, and the delayed calls that come due meanwhile run,
// as on Qt, where the toolkit sleeps in WaitEvent until a timer runs out.
// The clock moves only by these steps and the program's own timed waits.
void Elapse(int ms);
// The worker of worker.h keeps up with the program: wherever the toolkit
// runs, every job handed over has run and its done call runs there. From a
// HoldWorker step on, the jobs handed over wait unstarted while the program
// goes on, until a ReleaseWorker step or until the program itself waits
// for the worker (WaitForWorker), which the transcript tells as "wait for
// worker" and which lets them go.
void HoldWorker();
void ReleaseWorker();
// The process gets the signal wherever the toolkit runs next (waiting for
// an event, an answer or a time): the ending hook runs, and the process
// ends as the signal ends it; Run returns 128 + number.
void Signal(int number);
// The display goes away: the ending hook runs, and the process ends as the
// toolkit ends it then, with status 1.
void LoseDisplay();
inline constexpr int kLostDisplayStatus = 1;
inline constexpr int kSignalStatusBase = 128;

// How the transcript names a message box's answer: "Yes", "No", "Cancel", "Ok".
std::string AnswerName(platform::Answer answer);

// Answers, each for the next dialog of its kind. While a dialog is open,
// the steps before its answer that need no window pass there: Elapse, Do,
// Signal, LoseDisplay. The About box, which takes no answer, lets Elapse,
// Signal and LoseDisplay pass, not Do (a test's first action comes once
// start-up is over); its line is written as it closes.
void Answer(platform::Answer answer);
// A message box answered once whileOpen (what happens elsewhere while the
// user reads it) has run.
void Answer(platform::Answer answer, std::function<void()> whileOpen);
void Choose(int position);                              // a popup choice list
void SaveAs(std::string path);                          // the Save dialog; "" cancels
void FileChoice(std::string folder, std::string name);  // FILESELECT; "" name cancels
void Input(std::string text);                           // INPUT_STRING; "" cancels
// INPUT_STRING answered by OK with the offered text left as it is.
void AcceptInput();
// The disk jobs' dialogs. FREE: the drive chosen and its free bytes, or
// none. COPY, KILL, RENAME, MAKE: the dialog closes once whileOpen (what
// the user does there, if anything) has run. DIR: the folder chosen; ""
// cancels, leaving the folder as it came.
void ChooseDrive(char letter, std::uint64_t freeBytes);
void DismissDrives();
void CloseDiskJob(std::function<void()> whileOpen = {});
void ChangeFolderTo(std::string folder);

// Watches a value of the program that no call of the platform shows (an
// item of the store, say): whenever it differs from what it was at the
// transcript's last line, the next line is preceded by "changed NAME", so
// that a test sees where among the calls the program changed it. Begin
// forgets the watches.
void Watch(std::string name, std::function<std::string()> value);

// Runs the program until the process ends (returns its exit code) or the
// script runs out while the program waits for an event (returns -1).
int Run();

// Calls fn on the scripted platform as the program would, for tests of a
// single procedure; the script is consumed the same way.
void Call(const std::function<void()>& fn);

const std::vector<std::string>& Transcript();
// The transcript lines that start with one of the kinds ("sound", "msgbox").
std::vector<std::string> Lines(std::initializer_list<std::string_view> kinds);
// The same from line number from of the transcript on (0 is the first).
std::vector<std::string> LinesSince(std::size_t from,
                                    std::initializer_list<std::string_view> kinds);
// The last line of that kind, or "(none)".
std::string LastLine(std::string_view kind);
// The whole transcript as text, one line each, for failure messages.
std::string Dump();

// What the program built: the main window's menu and toolbar.
const std::vector<platform::MenuItem>& MainMenu();
const std::vector<platform::ToolbarEntry>& Toolbar();
std::string MainWindowTitle();
platform::Rect MainWindowFrame();
std::string WorkingFolderNow();
int PendingSteps();

// What a screen reader is told of the open form besides what it shows:
// the form's description; a control's description, and the id of the
// static that labels it (0 for none).
std::string FormDescription(platform::WindowHandle form);
std::string ControlDescription(platform::WindowHandle form, int controlId);
int ControlLabel(platform::WindowHandle form, int controlId);
// Where the list window last told a screen reader it stands: the line its
// top row shows and the lines of the list (0 and 0 before it told).
struct ListPlace {
  int first = 0;
  int count = 0;
  bool operator==(const ListPlace&) const = default;
};
ListPlace ListPlaceNow();

// What the program printed: each job's name and pages, each page's texts
// in the order they were printed, with the cell of each.
struct PrintedText {
  platform::Rect cell;
  std::string text;
};
struct PrintJob {
  std::string name;
  std::vector<std::vector<PrintedText>> pages;
  bool ended = false;
};
const std::vector<PrintJob>& PrintJobs();

// Thrown by the scripted platform when the program and the script disagree.
struct Mismatch : std::logic_error {
  using std::logic_error::logic_error;
};

std::string FormatRgb(platform::Rgb colour);

}  // namespace script
