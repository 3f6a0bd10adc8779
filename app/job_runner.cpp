/*
 * Counts each detached job in one shared static counter from its start until its function returns.
 */
#include "app/job_runner.h"

#include <thread>

namespace morvane {

std::atomic<int> ThreadJobRunner::running_{0};

void ThreadJobRunner::Start(std::function<void()> job) {
    ++running_;
    std::thread([job = std::move(job)] {
        job();
        --running_;
    }).detach();
}

}  // namespace morvane
