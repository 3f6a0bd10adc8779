#include "win32/win32_job_runner.h"

#include <windows.h>

#include <algorithm>
#include <chrono>

#include "win32/message_dispatch.h"

namespace morvane {

namespace {

// How often a wait looks whether the job has ended when no message wakes it; short
// enough that the end of a quick job is not noticeably delayed.
constexpr std::chrono::milliseconds kPoll{10};

}  // namespace

void Win32JobRunner::Wait(const std::function<bool()>& finished, int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (!finished()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return;
        // Wakes for a message, or after a moment to look at the job again.
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::min(left, kPoll).count()), QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
        if (!HandleWaitingMessages()) return;
    }
}

}  // namespace morvane
