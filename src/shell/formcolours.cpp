// The colours of the item forms' static texts. The forms ask through the
// platform's control-colour hook; controls not listed keep the platform's
// colours.
#include "shell/formcolours.h"

#include "platform/forms.h"
#include "shell/colours.h"
#include "shell/state.h"

namespace {

enum class FormKind { View, Edit };

// Both ids are inclusive, so a rule for a single control gives the same id twice.
struct ColourRule {
  FormKind form;
  int firstId;
  int lastId;
  platform::Rgb text;
  platform::Rgb background;
};

// Ids are matched per form: 1007 is blue on the View form and has no rule on the Edit form. The
// ranges of one form don't overlap, so the order of the rows doesn't matter; an overlapping row
// would lose to the one above it.
constexpr ColourRule kColourRules[] = {
    {FormKind::Edit, 1000, 1000, colour::Red, colour::LightGrey},
    {FormKind::Edit, 1013, 1013, colour::Red, colour::LightGrey},
    {FormKind::Edit, 1001, 1006, colour::Blue, colour::LightGrey},
    {FormKind::View, 1000, 1000, colour::Red, colour::LightGrey},
    {FormKind::View, 1017, 1017, colour::Red, colour::LightGrey},
    {FormKind::View, 1007, 1012, colour::Blue, colour::White},
};

}  // namespace

bool ControlColourHook(platform::WindowHandle form, int controlId,
                       platform::ControlColours* colours) {
  // Without this test, kNoWindow would match viewForm or editForm whenever that handle is itself
  // kNoWindow.
  if (form == platform::kNoWindow) return false;
  FormKind kind;
  if (form == g_shell.viewForm) {
    kind = FormKind::View;
  } else if (form == g_shell.editForm) {
    kind = FormKind::Edit;
  } else {
    return false;
  }
  for (const ColourRule& rule : kColourRules) {
    if (rule.form == kind && controlId >= rule.firstId && controlId <= rule.lastId) {
      *colours = platform::ControlColours{rule.text, rule.background, false};
      return true;
    }
  }
  // No rule matched, and colours is left as the caller passed it.
  return false;
}
