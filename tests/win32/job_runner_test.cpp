// Waiting for a job on the Windows desktop: the job runs on a thread of its own,
// and the window's thread handles its messages until the job ends or time is up.
#include "win32/win32_job_runner.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace morvane {
namespace {

// Outside the test: a detached job outlives a test that failed.
std::atomic<bool> released{false};
std::atomic<bool> done{false};

void CALLBACK Release(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    released = true;
}

TEST(JobRunnerTest, WaitsForTheJobWhileThisThreadsMessagesAreHandled) {
    // The job ends only once a timer message of this thread has been handled.
    Win32JobRunner runner;
    runner.Start([] {
        while (!released) Sleep(1);
        done = true;
    });
    SetTimer(nullptr, 0, 10, Release);
    runner.Wait([] { return done.load(); }, 20000);
    EXPECT_TRUE(done);
}

TEST(JobRunnerTest, AWaitEndsWhenItsTimeIsUp) {
    Win32JobRunner runner;
    const auto start = std::chrono::steady_clock::now();
    runner.Wait([] { return false; }, 100);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

}  // namespace
}  // namespace morvane
