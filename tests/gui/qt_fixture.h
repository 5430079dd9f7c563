// A main window on the Qt platform for each test, and the means to read
// what the platform queued and what it drew.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/events.h"
#include "platform/qt/canvas/canvas.h"
#include "platform/qt/registry.h"
#include "platform/window.h"

inline void PrintTo(const QRect& rect, std::ostream* out) {
  *out << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height()
       << ")";
}

namespace qt_test {

inline constexpr platform::Rect kFrame{0, 0, 552, 480};
inline constexpr int kSentinelId = 31999;

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::MainWindowSpec request;
    request.title = "Test window";
    request.frame = kFrame;
    request.menu = Menu();
    handle_ = platform::CreateMainWindow(request);
    window_ = static_cast<QMainWindow*>(platform::qt::WidgetOf(handle_));
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
    shown_ = Pending();  // what showing the window brought
  }

  void TearDown() override { platform::DestroyWindow(handle_); }

  virtual std::vector<platform::MenuItem> Menu() const { return {}; }

  platform::qt::Canvas* Canvas() const { return platform::qt::CanvasOf(handle_); }

  // What the screen shows of the canvas, through its own painting.
  QImage Shown() const { return Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // Every event queued so far, after the toolkit has handled what it had.
  std::vector<platform::Event> Pending() {
    QCoreApplication::processEvents();
    platform::PostCommand(handle_, kSentinelId);
    std::vector<platform::Event> events;
    for (;;) {
      platform::Event event = platform::WaitEvent();
      if (event.kind == platform::EventKind::Command && event.code == kSentinelId) return events;
      events.push_back(event);
    }
  }

  platform::WindowHandle handle_ = platform::kNoWindow;
  QMainWindow* window_ = nullptr;
  std::vector<platform::Event> shown_;
};

inline platform::Event MakeEvent(platform::EventKind kind, platform::WindowHandle window,
                                 int code = 0,
                                 platform::CommandSource source = platform::CommandSource::Menu) {
  platform::Event event;
  event.kind = kind;
  event.window = window;
  event.code = code;
  event.source = source;
  return event;
}

// Runs the toolkit until done() holds, at most maxMs.
template <typename Done>
bool Eventually(Done done, int maxMs = 2000) {
  for (int waited = 0; !done(); waited += 10) {
    if (waited >= maxMs) return false;
    QTest::qWait(10);
  }
  return true;
}

// Calls act with the modal dialog of type T once it is up, from the event
// loop of whatever shows it.
template <typename T>
void WhenModal(std::function<void(T*)> act) {
  QTimer::singleShot(10, [act] {
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
      act(dialog);
    } else {
      WhenModal<T>(act);
    }
  });
}

// Calls act with the popup menu (a choice list) once it is up and its
// heading active, as a user who waits for the list does, from the event
// loop of whatever shows it.
inline void WhenPopup(std::function<void(QMenu*)> act) {
  QTimer::singleShot(10, [act] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu != nullptr && menu->activeAction() != nullptr) {
      act(menu);
    } else {
      WhenPopup(act);
    }
  });
}

}  // namespace qt_test

namespace platform {

// Events compare by the fields the platform fills for their kind.
inline bool operator==(const platform::Event& a, const platform::Event& b) {
  return a.kind == b.kind && a.window == b.window && a.code == b.code && a.source == b.source;
}

inline void PrintTo(const platform::Event& event, std::ostream* out) {
  static const char* const kKinds[] = {"Char",    "Command",    "Timer",  "RightButton", "Close",
                                       "KeyDown", "SysKeyDown", "Button", "Scroll",      "Paint"};
  *out << kKinds[static_cast<int>(event.kind)] << "(window " << event.window << ", code "
       << event.code << (event.source == platform::CommandSource::Toolbar ? ", toolbar" : "")
       << ")";
}

}  // namespace platform
