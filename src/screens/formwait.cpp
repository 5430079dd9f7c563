// The one waiting loop both item forms share; every event it does not
// list is dropped, so the main window's commands wait for nothing.
#include "screens/formwait.h"

#include <cassert>

#include "platform/events.h"
#include "screens/itemform.h"
#include "shell/painting.h"
#include "shell/state.h"

namespace {

// Returns the first button that match accepts for value, or null; the pointer leads into the
// caller's own array.
const FormButton* Find(std::span<const FormButton> buttons, bool (*match)(const FormButton&, int),
                       int value) {
  for (const FormButton& button : buttons) {
    if (match(button, value)) return &button;
  }
  return nullptr;
}

bool HasId(const FormButton& button, int id) { return button.id == id; }
bool HasKey(const FormButton& button, int key) { return button.altKey == key; }

void Choose(const FormButton& button) {
  if (button.action != nullptr) button.action();
  PlayWave(button.wave);
}

// The form must still be open here, since the feedback is drawn on it; callers close it only once
// WaitOnForm has returned.
int ByKey(platform::WindowHandle form, const FormButton& button) {
  Choose(button);
  PressFeedback(form, button.id);
  return button.id;
}

}  // namespace

int WaitOnForm(platform::WindowHandle form, std::span<const FormButton> buttons, int leaveId,
               RightButton rightButton) {
  // Looked up before any event, because the close and right button cases use it without a test:
  // leaveId must be among buttons.
  const FormButton* leave = Find(buttons, HasId, leaveId);
  assert(leave != nullptr);
  for (;;) {
    platform::Event event = platform::WaitEvent();
    switch (event.kind) {
      case platform::EventKind::Button:
        // The break leaves the switch alone, so a click in another window is dropped and the wait
        // goes on.
        if (event.window != form) break;
        if (const FormButton* button = Find(buttons, HasId, event.code)) {
          Choose(*button);
          return button->id;
        }
        break;
      case platform::EventKind::SysKeyDown:
        if (const FormButton* button = Find(buttons, HasKey, event.code))
          return ByKey(form, *button);
        break;
      case platform::EventKind::Close:
        return ByKey(form, *leave);
      case platform::EventKind::RightButton:
        // Plays the wave directly instead of through Choose, which would run the button's action
        // too.
        if (rightButton == RightButton::PlaysLeaveWave) PlayWave(leave->wave);
        platform::WaitNoMouseButton();
        return leaveId;
      case platform::EventKind::Timer:
        // This loop takes the timer's events as well, so the clock would stand still behind an
        // open form without this.
        if (event.code == kClockTimerId) DrawClock();
        break;
      default:
        break;
    }
  }
}
