#pragma once
// The window's thread handling its messages while it waits for a job.

#include "app/job_runner.h"

namespace morvane {

class Win32JobRunner : public ThreadJobRunner {
public:
    void Wait(const std::function<bool()>& finished, int milliseconds) override;
};

}  // namespace morvane
