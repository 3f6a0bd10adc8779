#pragma once
// Jobs on threads of their own, and the window's thread handling its messages
// while it waits for them.

#include <atomic>

#include "app/job_runner.h"

namespace morvane {

class Win32JobRunner : public JobRunner {
public:
    void Start(std::function<void()> job) override;
    void Wait(const std::function<bool()>& finished, int milliseconds) override;

    // Jobs started and not yet ended, such as one given up while its read blocks.
    // The program can't end normally past one: see main().
    static int Running() { return running_.load(); }

private:
    static std::atomic<int> running_;
};

}  // namespace morvane
