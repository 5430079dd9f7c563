// The scripted platform's own state, shared by its files: the steps still
// to come, the transcript, and what the program made.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/hooks.h"
#include "script.h"

namespace script {

enum class StepKind {
  Event,
  HighlightMenu,
  HoverTool,
  Do,
  Answer,
  Choice,
  SaveAs,
  FileChoice,
  Input,
  TypeText,     // typing into an entry of the current form
  RetypeText,   // the same over the entry's whole text
  PasteText,    // pasting into an entry of the current form
  Drive,        // FREE
  DiskJob,      // COPY, KILL, RENAME, MAKE
  Folder,       // DIR
  Elapse,       // time passes while the program waits
  Signal,       // a signal that ends the process
  LoseDisplay,  // the display goes away
};

struct Step {
  StepKind kind;
  platform::Event event;
  int number = 0;  // menu item, button id, choice position, answer
  std::string text;
  std::string text2;
  std::function<void()> action;
};

// A form as the program built it (scripted_forms.cpp).
struct FormControl {
  platform::ControlSpec request;
  std::string entryText;  // ANSI bytes
  std::size_t cursor = 0;
};
struct Form {
  platform::FormSpec request;
  std::vector<FormControl> controls;
};

// An Input step's number: OK on the text the entry was offered.
inline constexpr int kAcceptOfferedText = 1;
// A Drive step's number when no drive is chosen.
inline constexpr int kNoDriveChosen = -1;

struct Timer {
  platform::WindowHandle window;
  int id;
};

// A value of the program that a test watches (script.h, Watch).
struct Watched {
  std::string name;
  std::function<std::string()> value;
  std::string last;  // as the transcript's last line found it
};

// A delayed call that has not run yet (scripted_delayed.cpp).
struct PendingCall {
  int id;
  long long dueMs;  // by the script's clock, elapsedMs
  platform::DelayedCall call;
};

// A drawing that waits for the next frame, as on Qt (scripted_canvas.cpp).
struct WaitingDrawing {
  platform::WindowHandle window;
  platform::Rect bounds;  // every pixel it may touch
  std::string line;       // its transcript line
};

struct State {
  Config config;
  std::vector<WaitingDrawing> waitingDrawing;
  std::deque<Step> steps;
  std::deque<platform::Event> posted;  // commands the program posted, first in first out
  std::vector<std::string> transcript;
  std::vector<platform::MenuItem> menu;
  std::vector<platform::ToolbarEntry> toolbar;
  std::string title;
  platform::Rect frame;
  bool mainWindowExists = false;
  std::vector<Timer> timers;
  std::string workingFolder;
  long long elapsedMs = 0;
  platform::MenuSelectHook menuHook = nullptr;
  platform::TooltipHook tooltipHook = nullptr;
  platform::EndingHook endingHook = nullptr;
  std::vector<PendingCall> pendingCalls;
  platform::ControlColourHook colourHook = nullptr;
  // Forms, by handle; handles count from kFirstForm.
  std::map<platform::WindowHandle, Form> forms;
  platform::WindowHandle lastForm = kFirstForm - 1;
  // The list window while it is open (scripted_list.cpp).
  platform::Rect listFrame;
  struct BarRange {
    int first = 0;
    int last = 0;
  } listRanges[2];  // by ScrollBar
  // Where the list window last said it stands, for a screen reader: its
  // top line and the lines of the list (not written to the transcript).
  ListPlace listPlace;
  // The printer while the program holds it (scripted_print.cpp).
  bool printerTaken = false;
  bool printing = false;
  bool printerFont = false;
  std::vector<PrintJob> printJobs;
  std::vector<Watched> watched;
};

State& S();

void Record(std::string line);
// Takes the next step, which must be of kind; otherwise a Mismatch that
// names what the program did (doing) and what the script held.
Step TakeAnswer(StepKind kind, const std::string& doing);
// The next frame: the waiting drawings go to the transcript in their order.
// The toolkit shows one wherever it runs: while the program waits for an
// event, an answer or a time, and when a test looks at the transcript.
void ShowFrame();
// A window closed before the frame: what waited for it is never shown.
void DropDrawing(platform::WindowHandle window);
std::string Quote(std::string_view text);
std::string Coords(platform::Point p);
std::string Coords(platform::Rect r);
std::string WindowName(platform::WindowHandle window);
// " what" for a picture, " no-what" for none, and " what(1x only)" for a
// picture without its doubled drawing.
std::string PictureMark(platform::Picture picture, const std::string& what);
// The list window's client area (scripted_list.cpp).
platform::Size ListClientSize();

// The delayed calls whose time has come by the script's clock run, in the
// order of their times (scripted_delayed.cpp).
void RunDueCalls();
// Time passes up to the clock reading until: each delayed call due by then
// runs at its own time, as the toolkit wakes for it.
void RunCallsUntil(long long until);
// Whether a test's action (a Do step) runs where the toolkit runs: where
// the program waits for an event or a dialog's answer, but not while the
// About box is open, which takes no answer of its own, so that a test's
// first action still comes once start-up (and its About box) is over.
enum class TestActions { Run, Keep };
// The toolkit runs while a dialog is open: the due calls run, and then the
// steps at the head of the script that need no window of their own (time
// passing, a signal, a test's action as told), in their order
// (scripted_delayed.cpp).
void RunWhileADialogIsOpen(TestActions actions);
// Takes one step of that kind at the head of the script and carries it
// out; false, taking nothing, for any other.
bool RunToolkitStep(TestActions actions);
// The worker keeps up (scripted_worker.cpp): unless the script holds it,
// every job handed over runs to its end; then their done calls run here.
// Returns whether any ran.
bool KeepUpWithWorker();
// The run is over: held jobs are let go and finished, and their done calls
// dropped, so that none runs into the next run.
void FinishWorker();
// A step that ends the process, at the head of the script, is carried out
// wherever the toolkit runs: the ending hook, then the end (throws
// ProcessEnded). Nothing happens for any other step.
void EndIfScripted();

// Forms (scripted_forms.cpp): the event's window kCurrentForm becomes the
// form shown last that is still open; a step of typing is carried out.
void ResolveFormWindow(platform::Event* event);
void TypeIntoEntry(const Step& step);
void ForgetForm(platform::WindowHandle form);

// Thrown to end the program's run.
struct ScriptEnded {};
struct ProcessEnded {
  int code;
};

}  // namespace script
