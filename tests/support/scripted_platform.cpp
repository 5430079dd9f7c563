// The platform's operations on the script: events come from its steps, and
// every window, drawing, dialog, sound and clock call is written to the
// transcript.
#include <ctime>
#include <string>

#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/window.h"
#include "script_state.h"

namespace platform {

using script::Quote;
using script::Record;
using script::S;
using script::WindowName;

namespace {

std::string Coords(Point p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }
// Writes the two corners, so a rectangle from 0,0 to 640,480 reads "(0,0)-(640,480)".
std::string Coords(Rect r) { return Coords(Point{r.left, r.top}) + "-" + Coords(Point{r.right, r.bottom}); }

const char* AlignName(Align align) {
  switch (align) {
    case Align::Left: return "left";
    case Align::Centre: return "centre";
    case Align::Right: return "right";
  }
  return "?";
}

const char* ButtonsName(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::YesNo: return "YesNo";
    case MessageButtons::Ok: return "Ok";
    case MessageButtons::YesNoCancel: return "YesNoCancel";
    case MessageButtons::OkCancel: return "OkCancel";
  }
  return "?";
}

const char* AnswerName(Answer answer) {
  switch (answer) {
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    case Answer::Cancel: return "Cancel";
    case Answer::Ok: return "Ok";
  }
  return "?";
}

// Runs the hooks of the steps at the head of the script, as the toolkit
// would while it tracks a menu or shows a tooltip.
void RunHookSteps() {
  script::State& s = S();
  while (!s.steps.empty()) {
    script::Step& step = s.steps.front();
    if (step.kind == script::StepKind::HighlightMenu) {
      // The id is copied out first because step refers to the head of the deque, and pop_front
      // destroys it.
      int id = step.number;
      s.steps.pop_front();
      Record("highlight " + std::to_string(id));
      // The step is already gone and the highlight recorded when the hook runs. So whatever the
      // hook records follows its cause, and a command it posts becomes the new head, which ends
      // this loop.
      if (s.menuHook != nullptr) s.menuHook(id);
    } else if (step.kind == script::StepKind::HoverTool) {
      int id = step.number;
      s.steps.pop_front();
      // Here the hook runs before the line is recorded, because its text is part of the line. With
      // no hook set, an empty text is recorded.
      std::string text = s.tooltipHook != nullptr ? s.tooltipHook(id) : std::string();
      Record("tooltip " + std::to_string(id) + " " + Quote(text));
    } else if (step.kind == script::StepKind::Do) {
      // The action is moved into a local before the pop, as it would otherwise be destroyed with
      // its step before it could run.
      std::function<void()> action = std::move(step.action);
      s.steps.pop_front();
      action();
    } else {
      // The first step of another kind stays at the head for WaitEvent, or for a dialog that an
      // action or hook did not open.
      return;
    }
  }
}

}  // namespace

Event WaitEvent() {
  // Hook steps go first, so the tests below see only what is left: nothing, an event, or a step
  // the program should have taken some other way.
  RunHookSteps();
  script::State& s = S();
  // An exception is the way out of the program's event loop when the script has no more to give.
  if (s.steps.empty()) throw script::ScriptEnded{};
  if (s.steps.front().kind != script::StepKind::Event) {
    // The head is known to be of another kind, so TakeAnswer throws its Mismatch, which names both
    // sides, and the code below is not reached.
    script::TakeAnswer(script::StepKind::Event, "waits for an event");
  }
  Event event = s.steps.front().event;
  s.steps.pop_front();
  return event;
}

void WaitMs(int ms) {
  Record("wait " + std::to_string(ms) + "ms");
  // No real time passes. The sum kept here is what moves the clock that Now reports.
  S().elapsedMs += ms;
}

void WaitNoMouseButton() { Record("wait no mouse button"); }

void PostCommand(WindowHandle window, int id) {
  Event event;
  event.kind = EventKind::Command;
  event.window = window;
  event.code = id;
  // The command goes to the head of the script, so the next WaitEvent returns it before any step
  // still to come. RunHookSteps stops at it too, which keeps later hook steps from running first.
  S().steps.push_front(script::Step{script::StepKind::Event, event});
}

WindowHandle CreateMainWindow(const MainWindowSpec& request) {
  script::State& s = S();
  s.title = request.title;
  // ClientSize and ClientOrigin are worked out from this frame, so they have meaning only after
  // the main window has been created.
  s.frame = request.frame;
  s.menu = request.menu;
  s.mainWindowExists = true;
  Record("window main " + Quote(request.title) + " " + Coords(request.frame) +
         (request.icon != nullptr ? " icon" : " no-icon"));
  return script::kMainWindow;
}

void CreateToolbar(WindowHandle window, int controlId, const std::vector<ToolbarEntry>& entries,
                   XpmImage strip, int imageSize) {
  // The entries are kept in the state as a copy, while the transcript gets only their number.
  S().toolbar = entries;
  Record("toolbar " + WindowName(window) + " id=" + std::to_string(controlId) + " entries=" +
         std::to_string(entries.size()) + " image=" + std::to_string(imageSize) +
         (strip != nullptr ? " strip" : " no-strip"));
}

bool SetSystemMenuCloseText(WindowHandle window, std::string_view text) {
  Record("system-menu-close " + WindowName(window) + " " + Quote(text));
  // Success is reported whatever the window or text, so a caller's path for failure is not run on
  // the script.
  return true;
}

void DestroyWindow(WindowHandle window) {
  // Only the main window has a flag to clear; for other windows the call is just recorded.
  if (window == script::kMainWindow) S().mainWindowExists = false;
  Record("destroy " + WindowName(window));
}

void EnableWindow(WindowHandle window, bool enabled) {
  Record(std::string(enabled ? "enable " : "disable ") + WindowName(window));
}

void FlashCaption(WindowHandle window, bool inverted) {
  Record("flash " + WindowName(window) + (inverted ? " inverted" : " normal"));
}

Size ScreenSize() { return S().config.screen; }

// The handle is ignored: the answer comes from the main window's frame less the configured border.
// A frame 640 wide with an extra width of 8 gives 632.
Size ClientSize(WindowHandle) {
  const script::State& s = S();
  return Size{s.frame.Width() - s.config.frameExtra.width,
              s.frame.Height() - s.config.frameExtra.height};
}

Point ClientOrigin(WindowHandle) {
  const script::State& s = S();
  // Screen coordinates: a frame whose left edge is at 100, with an offset of 4, puts the client
  // area at 104.
  return Point{s.frame.left + s.config.clientOffset.x, s.frame.top + s.config.clientOffset.y};
}

void StartTimer(WindowHandle window, int id, int periodMs) {
  // Nothing fires by itself. The state keeps window and id, and the period goes to the transcript
  // alone.
  S().timers.push_back({window, id});
  Record("timer start " + WindowName(window) + " " + std::to_string(id) + " " +
         std::to_string(periodMs) + "ms");
}

void StopTimer(WindowHandle window, int id) {
  // Removes each timer with this window and id, even if it was started twice. A pair that was not
  // started removes nothing, but the stop is still recorded.
  std::erase_if(S().timers, [&](const script::Timer& t) { return t.window == window && t.id == id; });
  Record("timer stop " + WindowName(window) + " " + std::to_string(id));
}

void SetCursor(Cursor cursor) { Record(cursor == Cursor::Busy ? "cursor busy" : "cursor arrow"); }

void FillRect(WindowHandle window, Rect rect, Rgb colour) {
  // With recordDrawing off the call leaves no trace, so a transcript can be compared without its
  // drawing. DrawLine and DrawText begin with the same test.
  if (!S().config.recordDrawing) return;
  Record("fill " + WindowName(window) + " " + Coords(rect) + " " + script::FormatRgb(colour));
}

void DrawLine(WindowHandle window, Point from, Point to, Rgb colour) {
  if (!S().config.recordDrawing) return;
  Record("line " + WindowName(window) + " " + Coords(from) + "-" + Coords(to) + " " +
         script::FormatRgb(colour));
}

void DrawText(WindowHandle window, Rect rect, std::string_view text, const Font& font,
              const TextStyle& style) {
  if (!S().config.recordDrawing) return;
  Record("text " + WindowName(window) + " " + Coords(rect) + " " + AlignName(style.align) + " " +
         font.face + "/" + std::to_string(font.height) + " " + script::FormatRgb(style.foreground) +
         (style.opaque ? " on " + script::FormatRgb(style.background) : std::string(" clear")) +
         (style.prefix ? " prefix " : " ") + Quote(text));
}

// Deterministic metrics: a cell as high as asked, characters half as wide.
FontMetrics MeasureFont(const Font& font) {
  // A negative height is turned positive and gets 3 added: -10 gives a cell of 13 and, by whole
  // division, a width of 6. A height of 13 gives the same result.
  int cell = font.height >= 0 ? font.height : -font.height + 3;
  return FontMetrics{cell, 0, cell / 2};
}

void SetMenuSelectHook(MenuSelectHook hook) { S().menuHook = hook; }
void SetTooltipHook(TooltipHook hook) { S().tooltipHook = hook; }
void SetControlColourHook(ControlColourHook hook) { S().colourHook = hook; }

Answer ShowMessageBox(WindowHandle owner, std::string_view caption, std::string_view text,
                      MessageButtons buttons, MessageIcon icon) {
  std::string line = "msgbox " + WindowName(owner) + " " + Quote(caption) + " " + Quote(text) +
                     " " + ButtonsName(buttons) +
                     (icon == MessageIcon::Question ? " Question" : " Information");
  script::Step step = script::TakeAnswer(script::StepKind::Answer, "shows " + line);
  // The script stores its answer as a plain number, which must be the value of the Answer
  // enumerator meant.
  Answer answer = static_cast<Answer>(step.number);
  Record(line + " -> " + AnswerName(answer));
  return answer;
}

int ShowPopupChoice(const std::vector<std::string>& entries, Point topLeft) {
  std::string joined;
  for (const std::string& entry : entries) joined += (joined.empty() ? "" : "|") + entry;
  std::string line = "choice " + Coords(topLeft) + " " + Quote(joined);
  script::Step step = script::TakeAnswer(script::StepKind::Choice, "shows " + line);
  Record(line + " -> " + std::to_string(step.number));
  // The position is returned as scripted, without being compared with the number of entries.
  return step.number;
}

FontMetrics DialogFontMetrics() { return FontMetrics{13, 0, 6}; }

void ShowAboutBox(WindowHandle owner, std::string_view application, std::string_view otherText,
                  XpmImage icon) {
  Record("about " + WindowName(owner) + " " + Quote(application) + " " + Quote(otherText) +
         (icon != nullptr ? " icon" : " no-icon"));
}

std::string ShowSaveDialog(WindowHandle owner, const SaveDialogSpec& request) {
  std::string types;
  for (const FileType& type : request.types) {
    types += (types.empty() ? "" : "|") + type.name + "|" + type.pattern;
  }
  std::string line = "save " + WindowName(owner) + " " + Quote(request.title) + " folder=" +
                     Quote(request.folder) + " name=" + Quote(request.name) + " ext=" +
                     Quote(request.defaultExtension) + " types=" + Quote(types);
  script::Step step = script::TakeAnswer(script::StepKind::SaveAs, "shows " + line);
  Record(line + " -> " + Quote(step.text));
  // The program gets the script's text unchanged; folder, name and types from the request serve
  // only the transcript.
  return step.text;
}

void Beep() { Record("beep"); }

void PlayWaveImage(const WaveImage& wave) { Record(std::string("sound ") + wave.name); }

std::uint64_t FreeMemoryBytes() { return S().config.freeMemory; }
bool MouseInstalled() { return S().config.mouse; }
std::string WorkingFolder() { return S().workingFolder; }

bool SetWorkingFolder(std::string_view folder) {
  Record("set-folder " + Quote(folder));
  // The folder is only remembered for WorkingFolder; the disk is not asked whether it exists, and
  // the process's own folder stays as it was.
  S().workingFolder = std::string(folder);
  return true;
}

LocalTime Now() {
  const script::State& s = S();
  std::tm start{};
  // std::tm counts years from 1900 and months from 0, so 1995 is stored as 95 and March as 2. The
  // return below undoes both shifts.
  start.tm_year = s.config.time.year - 1900;
  start.tm_mon = s.config.time.month - 1;
  start.tm_mday = s.config.time.day;
  start.tm_hour = s.config.time.hour;
  start.tm_min = s.config.time.minute;
  start.tm_sec = s.config.time.second;
  // timegm and gmtime_r both work in UTC, so the host's time zone and summer time cannot change
  // the result. Only whole seconds count, but elapsedMs keeps the rest: two waits of 600 ms make
  // 1200 ms, which is one second.
  std::time_t when = timegm(&start) + s.elapsedMs / 1000;
  std::tm now{};
  // The conversion back carries seconds over into minutes, hours and days, and works out the
  // weekday, which is not taken from the configuration.
  gmtime_r(&when, &now);
  return LocalTime{now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_wday,
                   now.tm_hour,        now.tm_min,     now.tm_sec};
}

void EndProcess(int code) {
  // Recorded before the throw, as nothing after it runs. The exception unwinds the program's
  // stack, so its destructors still run and the test process lives on if the exception is caught.
  Record("exit " + std::to_string(code));
  throw script::ProcessEnded{code};
}

}  // namespace platform
