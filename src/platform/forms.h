// Forms: popup windows of controls that the program lays out by id. A form
// is made hidden, filled with its controls in tab order, then shown; it
// goes with DestroyWindow (window.h). The colours of a form's static
// controls come from the program's control-colour hook (hooks.h), asked as
// each control is about to be drawn.
//
// The texts of controls are bytes of the ANSI code page (Windows-1252), as
// items hold them; the platform converts them exactly for the screen, and
// an entry takes only the characters that code page can hold.
//
// A screen reader finds every control: a static as a text named by what it
// shows (tied to its label where it has one), an entry as an editable text
// named by its label with its text as value, a button by what it does; the
// form by its caption, described as the program describes it. A button that
// holds the keyboard focus shows it with a dotted rectangle inside its face.
#pragma once

#include <string>

#include "platform/types.h"

namespace platform {

struct FormSpec {
  std::string caption;  // UTF-8, as every window caption
  Rect frame;           // on the screen, frame and caption included
  Rgb background;
  Font font;  // of every control of the form
  // What a screen reader says of the form after its caption, UTF-8: what
  // the form shows, read as one, where the user cannot reach its texts by
  // the keyboard. Nothing drawn.
  std::string description;
};

enum class ControlKind {
  Static,          // text broken into lines at word boundaries, cut at the edges
  BorderedStatic,  // the same inside a one-pixel border
  Entry,           // one line in a border, scrolling sideways, at most `limit` characters
  PictureButton,   // shows its up face, its down face while pressed
  PushButton,      // a face of the platform's own for its standard meaning
};

// The five meanings a push button of the platform may stand for.
enum class StandardButton { Ok, Cancel, Yes, No, Abort };

struct ControlSpec {
  int id = 0;
  ControlKind kind = ControlKind::Static;
  Rect rect;                  // in the form's client area
  std::string text;           // ANSI bytes: a static's text or an entry's first text
  Align align = Align::Left;  // statics only
  int limit = 0;              // entries: characters at most
  Picture upFace;             // picture buttons
  Picture downFace;
  StandardButton standard = StandardButton::Ok;  // push buttons
  // What a screen reader calls an entry (its label's text) or a picture
  // button (what it does), UTF-8. A static is read by its text and a push
  // button by its meaning.
  std::string name;
  // A static that labels this one: the id of an earlier static of the form,
  // tied to it for a screen reader (labelled-by, and label-for back); 0 for
  // none.
  int labelledBy = 0;
  // What a screen reader says of the control after its text, UTF-8.
  std::string description;
};

// Buttons, activated by a click or by the platform's button keys, send
// Button events with their id to the form. Keys held with Alt, Alt+F4 (a
// close request) and the right mouse button reach the program's queue as
// for every window; other keys go to the control with the focus.
WindowHandle CreateForm(const FormSpec& request);
void AddControl(WindowHandle form, const ControlSpec& control);
void ShowForm(WindowHandle form);
void SetControlFocus(WindowHandle form, int controlId);
// Shows the button held down until the form goes; no Button event comes of it.
void ShowButtonPressed(WindowHandle form, int controlId);
// The entry's whole text, ANSI bytes.
std::string ReadEntry(WindowHandle form, int controlId);

}  // namespace platform
