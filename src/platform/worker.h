// Work off the program's thread. The program hands over a job that needs
// no more than what was moved into it (the bytes of a file to write, and
// where), and goes on at once; the platform's one worker thread runs the
// jobs one after the other, in the order handed over, and each job's done
// call then brings what it found back to the program's thread. The program
// shares nothing else with a job: it reads a job's result only in its done
// call, and so needs no lock of its own.
#pragma once

#include <functional>

namespace platform {

// work runs on the worker thread once every job handed over before it has
// run. done then runs on the program's thread, as a delayed call does
// (events.h): at once if the program waits, else in its next wait.
void HandToWorker(std::function<void()> work, std::function<void()> done);

// Blocks until the worker has run every job handed over, and the jobs that
// their done calls hand over in turn, and runs those done calls here, in
// order; the toolkit does not run meanwhile. For the moments the program
// cannot go on while a job runs: its end, and a change of what the jobs
// write.
void WaitForWorker();

}  // namespace platform
