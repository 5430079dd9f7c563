// Modal dialogs on the script: each takes its answer from the next step,
// which must be of its kind, and is written to the transcript with it.
#include <string>
#include "platform/dialogs.h"

#include "script_state.h"

namespace platform {

using script::AnswerName;
using script::Coords;
using script::Quote;
using script::Record;
using script::WindowName;

namespace {

const char* ButtonsName(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::YesNo:
      return "YesNo";
    case MessageButtons::Ok:
      return "Ok";
    case MessageButtons::YesNoCancel:
      return "YesNoCancel";
    case MessageButtons::OkCancel:
      return "OkCancel";
    case MessageButtons::YesNoNoDefault:
      return "YesNo(No default)";
  }
  return "?";
}

}  // namespace

// The line is built before the step is taken, so that a script holding another kind of step fails
// with a Mismatch quoting the box the program tried to show. An icon other than Question is
// written as Information.
Answer ShowMessageBox(WindowHandle owner, std::string_view caption, std::string_view text,
                      MessageButtons buttons, MessageIcon icon) {
  std::string line = "msgbox " + WindowName(owner) + " " + Quote(caption) + " " + Quote(text) +
                     " " + ButtonsName(buttons) +
                     (icon == MessageIcon::Question ? " Question" : " Information");
  script::Step step = script::TakeAnswer(script::StepKind::Answer, "shows " + line);
  // Runs before the box's own line is recorded, so whatever the action records stands above that
  // line in the transcript.
  if (step.action) step.action();  // the box is open meanwhile
  Answer answer = static_cast<Answer>(step.number);
  Record(line + " -> " + AnswerName(answer));
  return answer;
}

// Returns the step's number unchanged; the entries only go to the transcript, joined so that
// "Open" and "Close" read "Open|Close".
int ShowPopupChoice(const std::vector<std::string>& entries, Point topLeft) {
  std::string joined;
  for (const std::string& entry : entries) joined += (joined.empty() ? "" : "|") + entry;
  std::string line = "choice " + Coords(topLeft) + " " + Quote(joined);
  script::Step step = script::TakeAnswer(script::StepKind::Choice, "shows " + line);
  Record(line + " -> " + std::to_string(step.number));
  return step.number;
}

// Agrees with MeasureFont's rule for a cell 13 high: 13 / 2 gives characters 6 wide.
FontMetrics DialogFontMetrics() { return FontMetrics{13, 0, 6}; }

void ShowAboutBox(WindowHandle owner, std::string_view application, std::string_view otherText,
                  Picture icon) {
  // The box is open while time passes; its line tells when it closed.
  script::ShowFrame();
  // Keep stops at a Do step and leaves it at the head for a later wait. A Signal or LoseDisplay
  // step throws ProcessEnded from here, and the about line is then never recorded.
  script::RunWhileADialogIsOpen(script::TestActions::Keep);
  Record("about " + WindowName(owner) + " " + Quote(application) + " " + Quote(otherText) +
         script::PictureMark(icon, "icon"));
}

std::string ShowSaveDialog(WindowHandle owner, const SaveDialogSpec& request) {
  std::string types;
  for (const FileType& type : request.types) {
    // Name and pattern alternate under one separator: "Text|*.txt|All|*.*" is two types.
    types += (types.empty() ? "" : "|") + type.name + "|" + type.pattern;
  }
  std::string line = "save " + WindowName(owner) + " " + Quote(request.title) +
                     " folder=" + Quote(request.folder) + " name=" + Quote(request.name) +
                     " ext=" + Quote(request.defaultExtension) + " types=" + Quote(types);
  script::Step step = script::TakeAnswer(script::StepKind::SaveAs, "shows " + line);
  Record(line + " -> " + Quote(step.text));
  // The script's text as it stands: the default extension is recorded but not appended.
  return step.text;
}

}  // namespace platform
