// Work off the program's thread, and the calls that come back from it and
// from the delayed calls: they run wherever the program waits, a dialog of
// any kind open or not, and never while the toolkit runs for a step of the
// program's work.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialogs.h"
#include "platform/utilkit/utilkit.h"
#include "platform/worker.h"
#include "qt_fixture.h"

namespace {

constexpr int kCallId = 7;
constexpr int kLongestOpenMs = 5000;  // a dialog closes at the latest then

class WorkerTest : public qt_test::MainWindowTest {};

QWidget* OpenDialog() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr ? modal : QApplication::activePopupWidget();
}

struct Ran {
  int count = 0;
  bool whileOpen = true;
  void Note() {
    ++count;
    whileOpen = whileOpen && OpenDialog() != nullptr;
  }
};
Ran g_delayed;
Ran g_done;

// The dialog or choice list the program opens stays open, as a user reads
// it, until both calls have run (or for kLongestOpenMs at most), then
// closes.
void CloseOnceBothRan(QElapsedTimer* opened) {
  QTimer::singleShot(10, [opened] {
    QWidget* open = OpenDialog();
    if (open == nullptr) {
      opened->restart();
    } else if ((g_delayed.count > 0 && g_done.count > 0) || opened->elapsed() > kLongestOpenMs) {
      open->close();
      return;
    }
    CloseOnceBothRan(opened);
  });
}

TEST_F(WorkerTest, ADelayedCallAndAJobsDoneRunWhileEachKindOfDialogIsOpen) {
  struct Case {
    const char* name;
    std::function<void()> show;
  };
  const platform::WindowHandle owner = handle_;
  const Case cases[] = {
      {"message box",
       [owner] {
         platform::ShowMessageBox(owner, "FolioApp", "Quit! Are you sure?",
                                  platform::MessageButtons::YesNo, platform::MessageIcon::Question);
       }},
      {"choice list",
       [] {
         platform::ShowPopupChoice({"VIEW", "-", "Index", "Item"}, {100, 120});
       }},
      {"About", [owner] { platform::ShowAboutBox(owner, "Folioset", "[Max Titles: 10000]", {}); }},
      {"text prompt",
       [] {
         std::string answer;
         utilkit::INPUT_STRING("Find", "Enter text to find", "", answer, 64, 552, 100);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_delayed = Ran{};
    g_done = Ran{};
    platform::StartDelayedCall(kCallId, 50, [] { g_delayed.Note(); });
    platform::HandToWorker([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); },
                           [] { g_done.Note(); });
    QElapsedTimer opened;
    opened.start();
    CloseOnceBothRan(&opened);
    c.show();
    EXPECT_EQ(g_delayed.count, 1);
    EXPECT_TRUE(g_delayed.whileOpen);
    EXPECT_EQ(g_done.count, 1);
    EXPECT_TRUE(g_done.whileOpen);
  }
}

TEST_F(WorkerTest, JobsRunOffTheProgramsThreadInOrderAndTheirDonesComeBackInAWait) {
  const std::thread::id program = std::this_thread::get_id();
  std::vector<std::string> met;  // written by the worker, read once it is done
  std::vector<std::string> dones;
  bool workOnTheProgramsThread = false;
  bool doneOffIt = false;
  for (int k = 1; k <= 3; ++k) {
    platform::HandToWorker(
        [&, k] {
          workOnTheProgramsThread =
              workOnTheProgramsThread || std::this_thread::get_id() == program;
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
          met.push_back("job " + std::to_string(k));
        },
        [&, k] {
          doneOffIt = doneOffIt || std::this_thread::get_id() != program;
          dones.push_back("done " + std::to_string(k));
        });
  }
  // The program is busy: the toolkit runs, but for a step of its work.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  QCoreApplication::processEvents();
  EXPECT_TRUE(dones.empty());
  QElapsedTimer clock;
  clock.start();
  while (dones.size() < 3 && clock.elapsed() < 5000) platform::WaitMs(10);
  EXPECT_EQ(dones, (std::vector<std::string>{"done 1", "done 2", "done 3"}));
  EXPECT_EQ(met, (std::vector<std::string>{"job 1", "job 2", "job 3"}));
  EXPECT_FALSE(workOnTheProgramsThread);
  EXPECT_FALSE(doneOffIt);
}

// The wait of the program's end: every job, the ones their dones hand over
// too, without a turn of the toolkit.
TEST_F(WorkerTest, WaitForWorkerReturnsOnceEveryJobAndTheJobsOfTheirDonesRan) {
  std::vector<std::string> met;
  auto slow = [&met](std::string name) {
    return [&met, name] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      met.push_back(name);
    };
  };
  bool secondDone = false;
  platform::HandToWorker(slow("first"), [&] {
    platform::HandToWorker(slow("second"), [&secondDone] { secondDone = true; });
  });
  QElapsedTimer clock;
  clock.start();
  platform::WaitForWorker();
  EXPECT_GE(clock.elapsed(), 200);
  EXPECT_EQ(met, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(secondDone);
  platform::WaitMs(20);  // nothing is left to come back
  EXPECT_EQ(met.size(), 2u);
}

}  // namespace
