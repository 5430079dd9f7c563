// The waiting loop of an item form: it takes every event of the program
// and acts only on the form's buttons, the keys that stand for them with
// Alt held, a close request, the right mouse button and the clock.
#pragma once

#include <span>

#include "platform/types.h"
#include "shell/sounds.h"

struct FormButton {
  int id;
  int altKey;  // the key code that stands for the button with Alt held
  Wave wave;   // played when the button is chosen, either way
  // What choosing the button does before its wave is heard; none when null.
  void (*action)() = nullptr;
};

// What the right mouse button plays as it leaves the form.
enum class RightButton { Silent, PlaysLeaveWave };

// Returns the id of the button chosen. A click plays its wave; its Alt key
// plays the wave and shows the button pressed first. A close request (Alt+F4)
// counts as the Alt key of leaveId; the right mouse button chooses leaveId,
// without its action, once no mouse button is held any more.
int WaitOnForm(platform::WindowHandle form, std::span<const FormButton> buttons, int leaveId,
               RightButton rightButton = RightButton::Silent);
