// Forms on the script: every form, control (with the name a screen reader
// hears, where the program gives one), focus and press is written to the
// transcript; when a form is shown each static is "drawn" with the
// colours the program's hook gives it, as the Qt platform asks the hook
// while it draws. Entries keep their text and take typed characters by the
// same rules as the Qt entries: the limit and the ANSI code page; a control
// code is never typed, and one in a first text is a blank, as the Qt
// entry's validator makes it.
#include <string>

#include "platform/forms.h"
#include "platform/hooks.h"
#include "platform/text.h"
#include "resources/resources.h"
#include "script_state.h"

namespace script {

namespace {

// PictureName tries BITMAP_1 to BITMAP_10. A picture outside this range is written as "unknown",
// so the count must grow with the numbered pictures a form may use.
constexpr int kBitmapCount = 10;

// The resource name of a picture, for the transcript; a picture whose
// doubled drawing is not its resource's says so.
std::string PictureName(platform::Picture picture) {
  for (int k = 1; k <= kBitmapCount; ++k) {
    std::string name = "BITMAP_" + std::to_string(k);
    platform::Picture resource = resources::BitmapPicture(name);
    if (resource.normal != picture.normal) continue;
    return resource.doubled == picture.doubled ? name : name + "(without its 2x)";
  }
  return picture.normal == nullptr ? "none" : "unknown";
}

const char* AlignName(platform::Align align) {
  switch (align) {
    case platform::Align::Left:
      return "left";
    case platform::Align::Centre:
      return "centre";
    case platform::Align::Right:
      return "right";
  }
  return "?";
}

const char* MeaningName(platform::StandardButton meaning) {
  switch (meaning) {
    case platform::StandardButton::Ok:
      return "Ok";
    case platform::StandardButton::Cancel:
      return "Cancel";
    case platform::StandardButton::Yes:
      return "Yes";
    case platform::StandardButton::No:
      return "No";
    case platform::StandardButton::Abort:
      return "Abort";
  }
  return "?";
}

// Controls hold ANSI bytes while the transcript is UTF-8, so their text is converted before it is
// quoted. Text from a step is UTF-8 already and goes to Quote directly.
std::string Shown(std::string_view ansi) { return Quote(platform::AnsiToUtf8(ansi)); }

// A control's name for a screen reader, where the program gives one.
std::string NamePart(const platform::ControlSpec& c) {
  return c.name.empty() ? std::string() : " name=" + Quote(c.name);
}

std::string Describe(const platform::ControlSpec& c) {
  using platform::ControlKind;
  std::string where = " " + Coords(c.rect);
  switch (c.kind) {
    case ControlKind::Static:
      return std::string("static ") + AlignName(c.align) + where + " " + Shown(c.text);
    case ControlKind::BorderedStatic:
      return std::string("box ") + AlignName(c.align) + where + " " + Shown(c.text);
    case ControlKind::Entry:
      return "entry" + where + " limit=" + std::to_string(c.limit) + " " + Shown(c.text) +
             NamePart(c);
    case ControlKind::PictureButton:
      return "picture" + where + " " + PictureName(c.upFace) + "/" + PictureName(c.downFace) +
             NamePart(c);
    case ControlKind::PushButton:
      return std::string("push ") + MeaningName(c.standard) + where + NamePart(c);
  }
  return "?";
}

// Gives the stored form itself, not a copy, so callers can change it. The reference survives the
// making of other forms, because map nodes stay in place, but ends when ForgetForm erases this
// one. The wording in doing has to fit between "the program" and "of".
Form& FormOf(platform::WindowHandle form, const std::string& doing) {
  auto found = S().forms.find(form);
  if (found == S().forms.end()) {
    throw Mismatch("the program " + doing + " of " + WindowName(form) + ", which is no form\n" +
                   Dump());
  }
  return found->second;
}

// The first control with the id wins if two share it. The reference points into the form's vector,
// so it must not be kept across AddControl, whose push_back may move the controls.
FormControl& ControlOf(platform::WindowHandle form, int id, const std::string& doing) {
  for (FormControl& control : FormOf(form, doing).controls) {
    if (control.request.id == id) return control;
  }
  throw Mismatch(doing + ": " + WindowName(form) + " has no control " + std::to_string(id) + "\n" +
                 Dump());
}

bool IsStatic(const platform::ControlSpec& c) {
  return c.kind == platform::ControlKind::Static || c.kind == platform::ControlKind::BorderedStatic;
}

bool IsButton(const platform::ControlSpec& c) {
  return c.kind == platform::ControlKind::PictureButton ||
         c.kind == platform::ControlKind::PushButton;
}

platform::WindowHandle CurrentForm(const std::string& doing) {
  if (S().forms.empty()) throw Mismatch("the script " + doing + ", but no form is open\n" + Dump());
  // CreateForm hands out rising handles and the map is sorted by them, so the last key is the
  // newest form still open. With two forms open this is the second; once that is forgotten it is
  // the first again.
  return S().forms.rbegin()->first;
}

}  // namespace

std::string FormDescription(platform::WindowHandle form) {
  return FormOf(form, "is asked its description").request.description;
}

std::string ControlDescription(platform::WindowHandle form, int controlId) {
  return ControlOf(form, controlId, "a control's description").request.description;
}

int ControlLabel(platform::WindowHandle form, int controlId) {
  return ControlOf(form, controlId, "a control's label").request.labelledBy;
}

void ResolveFormWindow(platform::Event* event) {
  // An event that names a real window passes through unchanged and unchecked.
  if (event->window != kCurrentForm) return;
  event->window = CurrentForm("sends an event to the current form");
  // The window must be resolved before this test, which looks the control up in it. ControlOf
  // throws if the id is not on the form, so a click on a missing control also stops the run here.
  if (event->kind == platform::EventKind::Button &&
      !IsButton(ControlOf(event->window, event->code, "a click").request)) {
    throw Mismatch("the script clicks control " + std::to_string(event->code) +
                   ", which is no button\n" + Dump());
  }
}

// One character at a time, as the Qt entry takes keys: each must fit the
// limit and the code page and be no control code (the line edit types only
// printable keys), else it is refused and the next one is tried.
namespace {

// A paste as Qt's line edit takes one: the text cut to the room the limit
// leaves, then checked whole, a text outside the code page refused and
// control codes made blanks.
void PasteIntoEntry(FormControl& entry, std::string_view utf8) {
  const std::size_t limit = static_cast<std::size_t>(entry.request.limit);
  std::size_t room = limit > entry.entryText.size() ? limit - entry.entryText.size() : 0;
  std::size_t cut = 0;
  while (cut < utf8.size() &&
         (room > 0 || (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)) {
    if ((static_cast<unsigned char>(utf8[cut]) & 0xC0) != 0x80) --room;
    ++cut;
  }
  std::string ansi;
  if (!platform::Utf8ToAnsi(utf8.substr(0, cut), &ansi)) return;
  ansi = platform::BlankControlCodes(ansi);
  entry.entryText.insert(entry.cursor, ansi);
  entry.cursor += ansi.size();
}

}  // namespace

void TypeIntoEntry(const Step& step) {
  platform::WindowHandle form = CurrentForm("types into an entry");
  FormControl& entry = ControlOf(form, step.number, "typing");
  if (entry.request.kind != platform::ControlKind::Entry) {
    throw Mismatch("the script types into control " + std::to_string(step.number) +
                   ", which is no entry\n" + Dump());
  }
  Record("focus " + WindowName(form) + " " + std::to_string(step.number));
  if (step.kind == StepKind::RetypeText) {
    entry.entryText.clear();
    entry.cursor = 0;
  }
  if (step.kind == StepKind::PasteText) {
    PasteIntoEntry(entry, step.text);
    Record("paste " + WindowName(form) + " " + std::to_string(step.number) + " " +
           Quote(step.text) + " -> " + Shown(entry.entryText));
    return;
  }
  for (std::size_t i = 0; i < step.text.size();) {
    std::size_t length = 1;
    auto lead = static_cast<unsigned char>(step.text[i]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    std::string ansi;
    bool held = platform::Utf8ToAnsi(step.text.substr(i, length), &ansi) &&
                !platform::IsControlCode(ansi[0]);
    if (held && entry.entryText.size() < static_cast<std::size_t>(entry.request.limit)) {
      entry.entryText.insert(entry.cursor, ansi);
      entry.cursor += ansi.size();
    }
    i += length;
  }
  const char* verb = step.kind == StepKind::RetypeText ? "retype " : "type ";
  Record(verb + WindowName(form) + " " + std::to_string(step.number) + " " + Quote(step.text) +
         " -> " + Shown(entry.entryText));
}

// An unknown handle is ignored. References got from FormOf or ControlOf for this form are dead
// afterwards.
void ForgetForm(platform::WindowHandle form) { S().forms.erase(form); }

}  // namespace script

namespace platform {

using script::Quote;
using script::Record;
using script::S;
using script::WindowName;

WindowHandle CreateForm(const FormSpec& request) {
  script::State& s = S();
  // The counter starts one below kFirstForm and is raised first, so the first form gets kFirstForm
  // itself. ForgetForm does not lower it, so a closed form's handle is not given out again.
  WindowHandle handle = ++s.lastForm;
  s.forms[handle] = script::Form{request, {}};
  Record("form " + WindowName(handle) + " " + Quote(request.caption) + " " +
         script::Coords(request.frame) + " " + script::FormatRgb(request.background) + " " +
         Quote(request.font.face) + " " + std::to_string(request.font.height) + " " +
         std::to_string(request.font.weight));
  return handle;
}

void AddControl(WindowHandle form, const ControlSpec& control) {
  script::Form& f = script::FormOf(form, "adds a control");
  std::size_t cursor = 0;  // the Qt entry's cursor starts before its first text
  f.controls.push_back(
      script::FormControl{control, platform::BlankControlCodes(control.text), cursor});
  Record("control " + WindowName(form) + " " + std::to_string(control.id) + " " +
         script::Describe(control));
}

void ShowForm(WindowHandle form) {
  script::Form& f = script::FormOf(form, "shows a form");
  Record("show " + WindowName(form));
  for (const script::FormControl& control : f.controls) {
    if (!script::IsStatic(control.request)) continue;
    ControlColours colours{Rgb{0, 0, 0}, Rgb{}, true};
    if (S().colourHook != nullptr) S().colourHook(form, control.request.id, &colours);
    std::string ground =
        colours.transparent ? "transparent" : "on " + script::FormatRgb(colours.background);
    Record("draw " + WindowName(form) + " " + std::to_string(control.request.id) + " " +
           script::FormatRgb(colours.text) + " " + ground + " " +
           script::Shown(control.request.text));
  }
}

void SetControlFocus(WindowHandle form, int controlId) {
  // Called for its check alone: an unknown form or control throws before the focus is recorded.
  script::ControlOf(form, controlId, "sets the focus");
  Record("focus " + WindowName(form) + " " + std::to_string(controlId));
}

void ShowButtonPressed(WindowHandle form, int controlId) {
  script::ControlOf(form, controlId, "presses a button");
  Record("press " + WindowName(form) + " " + std::to_string(controlId));
}

std::string ReadEntry(WindowHandle form, int controlId) {
  return platform::BlankControlCodes(
      script::ControlOf(form, controlId, "reads an entry").entryText);
}

}  // namespace platform
