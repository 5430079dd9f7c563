// The list window: opened on g_listLines with the command word as caption,
// modal by its own waiting loop, scrolled by keys and by its two bars.
#include "screens/listwindow.h"

#include <algorithm>
#include <cassert>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/listwindow.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "screens/listdrawing.h"
#include "screens/listlines.h"
#include "shell/sounds.h"
#include "shell/state.h"
#include "store/store.h"

namespace {

using platform::ScrollAction;
using platform::ScrollBar;

constexpr int kHorizontalPage = 40;  // characters

// Where the window stands: the first line and column shown, and the rows
// and columns the last drawing found room for.
ListView g_view;

enum class Step { Back, Forward, PageBack, PageForward, ToFirst, ToLast, ToThumb, Stay };

struct KeyStep {
  int key;
  ScrollBar bar;
  Step step;
};
constexpr KeyStep kKeySteps[] = {
    {platform::key::Up, ScrollBar::Vertical, Step::Back},
    {platform::key::Down, ScrollBar::Vertical, Step::Forward},
    {platform::key::PageUp, ScrollBar::Vertical, Step::PageBack},
    {platform::key::PageDown, ScrollBar::Vertical, Step::PageForward},
    {platform::key::Home, ScrollBar::Vertical, Step::ToFirst},
    {platform::key::End, ScrollBar::Vertical, Step::ToLast},
    {platform::key::Left, ScrollBar::Horizontal, Step::Back},
    {platform::key::Right, ScrollBar::Horizontal, Step::Forward},
};

struct ScrollStep {
  ScrollAction action;
  Step step;
};
constexpr ScrollStep kScrollSteps[] = {
    {ScrollAction::LineBack, Step::Back},      {ScrollAction::LineForward, Step::Forward},
    {ScrollAction::PageBack, Step::PageBack},  {ScrollAction::PageForward, Step::PageForward},
    {ScrollAction::ThumbTrack, Step::ToThumb}, {ScrollAction::Other, Step::Stay},
};

// The value a step leads to on a bar, from where the bar stands (the bar
// always shows top or left).
int Stepped(ScrollBar bar, Step step, int thumb) {
  const bool vertical = bar == ScrollBar::Vertical;
  const int value = vertical ? g_view.top : g_view.left;
  const int page = vertical ? g_view.rows - 1 : kHorizontalPage;
  switch (step) {
    case Step::Back:
      return value - 1;
    case Step::Forward:
      return value + 1;
    case Step::PageBack:
      return value - page;
    case Step::PageForward:
      return value + page;
    case Step::ToFirst:
      return 1;
    case Step::ToLast:
      return g_listLines.Count() - 1;  // the last full page
    case Step::ToThumb:
      return thumb;
    case Step::Stay:
      return value;
  }
  return value;
}

// Brings the value into the list, moves the bar there and draws the window,
// whether anything changed or not.
void Fit(ScrollBar bar, int value) {
  int position = 0;
  if (bar == ScrollBar::Vertical) {
    g_view.top = std::min(value, g_listLines.Count() - g_view.rows + 1);
    if (g_view.top < 2) g_view.top = 1;
    position = g_view.top;
  } else {
    g_view.left = std::clamp(value, 1, kItemLength);
    position = g_view.left;
  }
  platform::SetScrollPosition(g_view.window, bar, position);
  DrawList(&g_view);
}

void OnKey(int key) {
  for (const KeyStep& entry : kKeySteps) {
    if (entry.key == key) {
      Fit(entry.bar, Stepped(entry.bar, entry.step, 0));
      return;
    }
  }
  platform::Beep();
}

void OnScroll(ScrollBar bar, ScrollAction action, int thumb) {
  for (const ScrollStep& entry : kScrollSteps) {
    if (entry.action == action) {
      Fit(bar, Stepped(bar, entry.step, thumb));
      return;
    }
  }
}

void OpenListWindow() {
  platform::EnableWindow(g_shell.mainWindow, false);
  g_view = ListView{};
  platform::ListWindowSpec request;
  request.caption = g_shell.commandWord;
  request.frame = platform::Rect{0, 0, kListWindowWidth, g_shell.mainWindowHeight};
  request.owner = g_shell.mainWindow;
  g_view.window = platform::CreateListWindow(request);
  ClearList(g_view);
  platform::SetScrollRange(g_view.window, ScrollBar::Vertical, 1, g_listLines.Count() - 1);
  platform::SetScrollRange(g_view.window, ScrollBar::Horizontal, 1, kItemLength);
}

void CloseListWindow() {
  platform::DestroyWindow(g_view.window);
  g_view.window = platform::kNoWindow;
  platform::EnableWindow(g_shell.mainWindow, true);
}

// Closes the window however the loop is left, so that the main window is
// never left disabled.
struct OpenWindow {
  OpenWindow() { OpenListWindow(); }
  ~OpenWindow() { CloseListWindow(); }
  OpenWindow(const OpenWindow&) = delete;
  OpenWindow& operator=(const OpenWindow&) = delete;
};

// The window's loop; returns when the window is to close.
void RunListWindow() {
  for (;;) {
    const platform::Event event = platform::WaitEvent();
    const bool ours = event.window == g_view.window;
    switch (event.kind) {
      case platform::EventKind::Close:
        if (!ours) break;
        PlayWave(Wave::Refusal);
        return;
      case platform::EventKind::Paint:
        if (ours) DrawList(&g_view);
        break;
      case platform::EventKind::KeyDown:
        if (!ours) break;
        if (event.code == platform::key::Escape) return;
        OnKey(event.code);
        break;
      case platform::EventKind::RightButton:  // anywhere in the program
        PlayWave(Wave::Refusal);
        platform::WaitNoMouseButton();
        return;
      case platform::EventKind::Scroll:
        if (ours) OnScroll(event.bar, static_cast<ScrollAction>(event.code), event.value);
        break;
      default:
        break;
    }
  }
}

}  // namespace

void ShowListWindow() {
  assert(g_listLines.Count() >= 1);
  OpenWindow open;
  PlayWave(Wave::GoAhead);
  DrawList(&g_view);
  RunListWindow();
}
