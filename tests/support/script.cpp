// The script and the transcript: queuing steps, taking them in order, and
// running the program until the script or the process ends.
#include <cstdio>
#include <sstream>

#include "app/startup.h"
#include "script_state.h"

namespace script {

// Keeps one session's script, transcript and window state in a single static object that the
// functions here reach through S(). A test calls Begin, queues steps with the small functions
// named after user actions, then lets Run or Call consume them, and finally reads the transcript.
// Events and dialog answers share one queue, so their relative order matters. TakeAnswer hands out
// the front step only if it is of the kind the program wants, and otherwise throws a Mismatch
// carrying the whole transcript.
State& S() {
  static State state;
  return state;
}

// A watched value that changed since the last line is told first.
void Record(std::string line) {
  State& s = S();
  for (Watched& watched : s.watched) {
    std::string now = watched.value();
    if (now == watched.last) continue;
    watched.last = std::move(now);
    s.transcript.push_back("changed " + watched.name);
  }
  s.transcript.push_back(std::move(line));
}

// Line ends and quotes are escaped so that a text with several lines still fills one transcript
// line: a, CR, LF, b comes out as "a\r\nb".
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '"') {
      out += "\\\"";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Coords(platform::Point p) {
  return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}
std::string Coords(platform::Rect r) {
  return Coords(platform::Point{r.left, r.top}) + "-" + Coords(platform::Point{r.right, r.bottom});
}

std::string PictureMark(platform::Picture picture, const std::string& what) {
  if (picture.normal == nullptr) return " no-" + what;
  return " " + what + (picture.doubled == nullptr ? "(1x only)" : "");
}

std::string WindowName(platform::WindowHandle window) {
  if (window == platform::kNoWindow) return "none";
  if (window == kMainWindow) return "main";
  if (window == kListWindow) return "list";
  return "window" + std::to_string(window);
}

std::string FormatRgb(platform::Rgb colour) {
  // Eight bytes hold exactly the hash sign, six hex digits and the closing zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
  return text;
}

namespace {

const char* StepName(StepKind kind) {
  switch (kind) {
    case StepKind::Event:
      return "an event";
    case StepKind::HighlightMenu:
      return "a menu highlight";
    case StepKind::HoverTool:
      return "a toolbar hover";
    case StepKind::Do:
      return "a test action";
    case StepKind::Answer:
      return "a message box answer";
    case StepKind::Choice:
      return "a choice list answer";
    case StepKind::SaveAs:
      return "a Save dialog answer";
    case StepKind::FileChoice:
      return "a file choice answer";
    case StepKind::Input:
      return "an entry answer";
    case StepKind::TypeText:
      return "typing into a form";
    case StepKind::RetypeText:
      return "typing over an entry of a form";
    case StepKind::PasteText:
      return "pasting into an entry of a form";
    case StepKind::Drive:
      return "a Free Space answer";
    case StepKind::DiskJob:
      return "a disk job's dialog";
    case StepKind::Folder:
      return "a Directory answer";
    case StepKind::Elapse:
      return "time passing";
    case StepKind::Signal:
      return "a signal";
    case StepKind::LoseDisplay:
      return "the loss of the display";
  }
  return "?";
}

void Push(Step step) { S().steps.push_back(std::move(step)); }

void PushEvent(platform::EventKind kind, platform::WindowHandle window, int code) {
  platform::Event event;
  event.kind = kind;
  event.window = window;
  event.code = code;
  Event(event);
}

}  // namespace

Step TakeAnswer(StepKind kind, const std::string& doing) {
  ShowFrame();
  RunWhileADialogIsOpen(TestActions::Run);
  State& s = S();
  if (s.steps.empty() || s.steps.front().kind != kind) {
    std::string held = s.steps.empty() ? "nothing" : StepName(s.steps.front().kind);
    throw Mismatch("the program " + doing + " and wants " + StepName(kind) +
                   ", but the script's next step is " + held + "\n" + Dump());
  }
  Step step = std::move(s.steps.front());
  s.steps.pop_front();
  return step;
}

void Begin(const Config& config) {
  FinishWorker();
  State& s = S();
  s = State{};
  s.config = config;
  s.workingFolder = config.workingFolder;
}

void Watch(std::string name, std::function<std::string()> value) {
  std::string now = value();
  S().watched.push_back(Watched{std::move(name), std::move(value), std::move(now)});
}

void Event(const platform::Event& event) { Push(Step{StepKind::Event, event}); }
void Char(int code) { PushEvent(platform::EventKind::Char, kMainWindow, code); }
void Command(int id, platform::CommandSource source) {
  platform::Event event;
  event.kind = platform::EventKind::Command;
  event.window = kMainWindow;
  event.code = id;
  event.source = source;
  Event(event);
}
void RightClick(platform::WindowHandle window) {
  PushEvent(platform::EventKind::RightButton, window, 0);
}
void Close(platform::WindowHandle window) { PushEvent(platform::EventKind::Close, window, 0); }
// The timer's id travels in the event's code, the field that holds a character, key or button for
// the other events.
void Tick(platform::WindowHandle window, int timerId) {
  PushEvent(platform::EventKind::Timer, window, timerId);
}
void Paint(platform::WindowHandle window) { PushEvent(platform::EventKind::Paint, window, 0); }
void SysKey(int key, platform::WindowHandle window) {
  PushEvent(platform::EventKind::SysKeyDown, window, key);
}
void Key(int key, platform::WindowHandle window) {
  PushEvent(platform::EventKind::KeyDown, window, key);
}
// The action goes into code and the thumb position into value; the window is fixed to the list,
// whose bars these are.
void Scroll(platform::ScrollBar bar, platform::ScrollAction action, int value) {
  platform::Event event;
  event.kind = platform::EventKind::Scroll;
  event.window = kListWindow;
  event.code = static_cast<int>(action);
  event.value = value;
  event.bar = bar;
  Event(event);
}

void HighlightMenuItem(int itemId) { Push(Step{StepKind::HighlightMenu, {}, itemId}); }
void HoverToolbarButton(int buttonId) { Push(Step{StepKind::HoverTool, {}, buttonId}); }
void Do(std::function<void()> fn) {
  Step step{StepKind::Do};
  step.action = std::move(fn);
  Push(std::move(step));
}
void Elapse(int ms) { Push(Step{StepKind::Elapse, {}, ms}); }
void Signal(int number) { Push(Step{StepKind::Signal, {}, number}); }
void LoseDisplay() { Push(Step{StepKind::LoseDisplay}); }
std::string AnswerName(platform::Answer answer) {
  switch (answer) {
    case platform::Answer::Yes:
      return "Yes";
    case platform::Answer::No:
      return "No";
    case platform::Answer::Cancel:
      return "Cancel";
    case platform::Answer::Ok:
      return "Ok";
  }
  return "?";
}

void Answer(platform::Answer answer) { Push(Step{StepKind::Answer, {}, static_cast<int>(answer)}); }
void Answer(platform::Answer answer, std::function<void()> whileOpen) {
  Step step{StepKind::Answer, {}, static_cast<int>(answer)};
  step.action = std::move(whileOpen);
  Push(std::move(step));
}
void Choose(int position) { Push(Step{StepKind::Choice, {}, position}); }
void SaveAs(std::string path) { Push(Step{StepKind::SaveAs, {}, 0, std::move(path)}); }
void FileChoice(std::string folder, std::string name) {
  Push(Step{StepKind::FileChoice, {}, 0, std::move(folder), std::move(name)});
}
void Input(std::string text) { Push(Step{StepKind::Input, {}, 0, std::move(text)}); }
void AcceptInput() { Push(Step{StepKind::Input, {}, kAcceptOfferedText}); }

void ChooseDrive(char letter, std::uint64_t freeBytes) {
  Step step{StepKind::Drive, {}, letter};
  // The number field already holds the drive letter, so the byte count travels as decimal text,
  // which also keeps all 64 bits: 1048576 becomes "1048576".
  step.text = std::to_string(freeBytes);
  Push(std::move(step));
}
void DismissDrives() { Push(Step{StepKind::Drive, {}, kNoDriveChosen}); }
void CloseDiskJob(std::function<void()> whileOpen) {
  Step step{StepKind::DiskJob};
  step.action = std::move(whileOpen);
  Push(std::move(step));
}
void ChangeFolderTo(std::string folder) { Push(Step{StepKind::Folder, {}, 0, std::move(folder)}); }

void Click(int buttonId) { PushEvent(platform::EventKind::Button, kCurrentForm, buttonId); }
void Type(int entryId, std::string utf8) {
  Push(Step{StepKind::TypeText, {}, entryId, std::move(utf8)});
}
void Retype(int entryId, std::string utf8) {
  Push(Step{StepKind::RetypeText, {}, entryId, std::move(utf8)});
}
void Paste(int entryId, std::string utf8) {
  Push(Step{StepKind::PasteText, {}, entryId, std::move(utf8)});
}

int Run() {
  int code = -1;
  try {
    RunFolioset();
  } catch (const ScriptEnded&) {
  } catch (const ProcessEnded& ended) {
    code = ended.code;
  }
  FinishWorker();
  return code;
}

// Running out of script is a normal end here, after which fn is simply abandoned midway.
// ProcessEnded has no handler, unlike in Run, so it reaches the caller.
void Call(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const ScriptEnded&) {
  }
}

// The reference is to the live transcript, so lines recorded later appear in it and Begin empties
// it; copy it, or note its size for LinesSince, to compare before and after.
const std::vector<std::string>& Transcript() {
  ShowFrame();
  return S().transcript;
}

std::vector<std::string> LinesSince(std::size_t from,
                                    std::initializer_list<std::string_view> kinds) {
  const std::vector<std::string>& all = Transcript();
  std::vector<std::string> out;
  for (std::size_t i = from; i < all.size(); ++i) {
    const std::string& line = all[i];
    for (std::string_view kind : kinds) {
      // The kind must be the whole first word: "sound" matches "sound" and "sound WAVE_1" but not
      // "sounds".
      if (line.compare(0, kind.size(), kind) == 0 &&
          (line.size() == kind.size() || line[kind.size()] == ' ')) {
        out.push_back(line);
        // One match is enough; without the break a line would be added again for a kind listed
        // twice.
        break;
      }
    }
  }
  return out;
}

std::vector<std::string> Lines(std::initializer_list<std::string_view> kinds) {
  return LinesSince(0, kinds);
}

std::string LastLine(std::string_view kind) {
  std::vector<std::string> lines = Lines({kind});
  return lines.empty() ? "(none)" : lines.back();
}

std::string Dump() {
  std::ostringstream out;
  out << "transcript:\n";
  for (const std::string& line : Transcript()) out << "  " << line << "\n";
  return out.str();
}

const std::vector<platform::MenuItem>& MainMenu() { return S().menu; }
const std::vector<platform::ToolbarEntry>& Toolbar() { return S().toolbar; }
std::string MainWindowTitle() { return S().title; }
platform::Rect MainWindowFrame() { return S().frame; }
std::string WorkingFolderNow() { return S().workingFolder; }
// A count above zero after a run means the program never asked for the remaining steps.
int PendingSteps() { return static_cast<int>(S().steps.size()); }

}  // namespace script
