#pragma once
// The window's thread running Qt's event loop while it waits for a job.

#include "app/job_runner.h"

namespace morvane {

class QtJobRunner : public ThreadJobRunner {
public:
    void Wait(const std::function<bool()>& finished, int milliseconds) override;
};

}  // namespace morvane
