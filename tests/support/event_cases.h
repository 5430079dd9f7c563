// One table of event queue cases for both platforms: each case is what the
// program does (posts, waits, delayed calls) and what the user does at the
// window system meanwhile, and names what the program meets, in order. The
// Qt platform's test (tests/gui/qt_event_queue_test.cpp) and the scripted
// platform's (tests/unit/scripted_events_test.cpp) run every case through
// their own queue, so that the scripted queue cannot drift from Qt's order
// of posted commands and input, nor from its rules of delayed calls.
//
// What the program meets is written as "command 5" (a posted command, from
// the menu), "char a" (a typed character; the key-down that Qt sends
// before it is not counted, as the scripted keys have none), "call 7" (the
// delayed call of id 7 ran) and the marks a case sets between its steps.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/events.h"

namespace event_cases {

enum class Op {
  Post,          // the program posts command `number`
  Take,          // the program waits for the next event and meets it
  WaitMs,        // the program waits `number` ms by the clock
  StartDelayed,  // the program starts the delayed call `number`, due in `ms`
  StopDelayed,   // the program stops the delayed call `number`
  Type,          // the user types `key` at the window system, after `ms` of the program's waiting
  Mark,          // what the program met so far is followed by the mark `number`
};

struct Step {
  Op op;
  int number = 0;
  int ms = 0;
  char key = 0;
};

inline Step Post(int id) { return {Op::Post, id}; }
inline Step Take() { return {Op::Take}; }
inline Step WaitMs(int ms) { return {Op::WaitMs, 0, ms}; }
inline Step StartDelayed(int id, int ms) { return {Op::StartDelayed, id, ms}; }
inline Step StopDelayed(int id) { return {Op::StopDelayed, id}; }
inline Step Type(char key, int afterMs = 0) { return {Op::Type, 0, afterMs, key}; }
inline Step Mark(int mark) { return {Op::Mark, mark}; }

// The ids of delayed calls the cases use; a runner gives each a call of
// its own that notes "call <id>".
inline constexpr int kDelayedIds[] = {1, 2, 3, 7};

struct Case {
  std::string name;
  std::vector<Step> steps;
  std::vector<std::string> met;

  bool Types() const {
    for (const Step& step : steps) {
      if (step.op == Op::Type) return true;
    }
    return false;
  }
};

inline std::vector<Case> Cases() {
  std::vector<Step> burst;  // five starts 20 ms apart: one call, 60 ms after the last
  for (int k = 0; k < 5; ++k) {
    burst.push_back(StartDelayed(7, 60));
    burst.push_back(WaitMs(20));
  }
  std::vector<Step> delayed = burst;
  delayed.insert(delayed.end(), {Mark(1), WaitMs(100), Mark(2), Post(5), Take(), Post(6), Take(),
                                 StartDelayed(7, 10), StopDelayed(7), WaitMs(40), Mark(3),
                                 StartDelayed(7, 10), WaitMs(40), Post(8), Take()});
  return {
      {"posted commands come in the order posted, as menu commands",
       {Post(5), Post(6), Take(), Take()},
       {"command 5", "command 6"}},
      {"posted commands come before input still with the window system",
       {Type('a'), Post(5), Post(6), Take(), Take(), Take()},
       {"command 5", "command 6", "char a"}},
      {"input comes in the order typed, a command posted after it was taken before what follows",
       {Type('a'), Take(), Post(5), Type('b'), Take(), Take()},
       {"char a", "command 5", "char b"}},
      {"a delayed call runs once after the last start, wherever the program waits, and a stopped "
       "one never",
       delayed,
       // Not yet due at mark 1; due in the timed wait before mark 2, and run
       // there; stopped before mark 3; run in the timed wait after it.
       {"mark 1", "call 7", "mark 2", "command 5", "command 6", "mark 3", "call 7", "command 8"}},
      {"time passing while the program waits runs the calls due in the order of their times",
       {StartDelayed(1, 300), StartDelayed(2, 100), StartDelayed(3, 900), Type('x', 500), Take(),
        StopDelayed(3)},
       {"call 2", "call 1", "char x"}},
  };
}

// What the program met in the case being run.
inline std::vector<std::string>& Met() {
  static std::vector<std::string> met;
  return met;
}

template <int kId>
void NoteCall() {
  Met().push_back("call " + std::to_string(kId));
}

inline platform::DelayedCall CallOf(int id) {
  switch (id) {
    case 1:
      return NoteCall<1>;
    case 2:
      return NoteCall<2>;
    case 3:
      return NoteCall<3>;
    case 7:
      return NoteCall<7>;
  }
  return nullptr;
}

inline std::string Describe(const platform::Event& event) {
  if (event.kind == platform::EventKind::Command) {
    return "command " + std::to_string(event.code) +
           (event.source == platform::CommandSource::Menu ? "" : " toolbar");
  }
  if (event.kind == platform::EventKind::Char) {
    return std::string("char ") + static_cast<char>(event.code);
  }
  return "other " + std::to_string(static_cast<int>(event.kind));
}

// What a platform's test gives the runner: the window the commands are
// posted to, the user's typing, and the program's wait for the next event
// of a kind the cases count.
struct Platform {
  platform::WindowHandle window;
  std::function<void(char key, int afterMs)> type;
  std::function<platform::Event()> take;
};

// Runs the steps of a case; what the program met is in Met(). The delayed
// calls are stopped at the end, so that none runs into the next case.
inline void Run(const Case& c, const Platform& on) {
  Met().clear();
  for (const Step& step : c.steps) {
    switch (step.op) {
      case Op::Post:
        platform::PostCommand(on.window, step.number);
        break;
      case Op::Take:
        Met().push_back(Describe(on.take()));
        break;
      case Op::WaitMs:
        platform::WaitMs(step.ms);
        break;
      case Op::StartDelayed:
        platform::StartDelayedCall(step.number, step.ms, CallOf(step.number));
        break;
      case Op::StopDelayed:
        platform::StopDelayedCall(step.number);
        break;
      case Op::Type:
        on.type(step.key, step.ms);
        break;
      case Op::Mark:
        Met().push_back("mark " + std::to_string(step.number));
        break;
    }
  }
  for (int id : kDelayedIds) platform::StopDelayedCall(id);
}

}  // namespace event_cases
