#pragma once
// A job on a thread of its own, as the window's thread watches it: its progress on
// the progress display, and the user's ways to give it up (cancel, or 是 to the
// question that closing the window asks).

#include <cstdint>
#include <functional>
#include <string>

#include "app/main_window.h"

namespace morvane {

class WatchedJob {
public:
    virtual ~WatchedJob() = default;
    virtual bool Finished() const = 0;
    // Its output is being committed, or has been: too late to give it up.
    virtual bool Committing() const = 0;
    virtual std::uint64_t BytesRead() const = 0;
    // 0 while the input's size is unknown.
    virtual std::uint64_t InputSize() const = 0;
    // False when it comes too late (the job is committing): the job then ends as it
    // would have anyway.
    virtual bool GiveUp() = 0;
};

// Shows the job's progress, under `label`, then under `savingLabel` once it is
// committing, until it ends or the user gives it up. The window is busy meanwhile.
// True when it was given up: then nothing was committed and nothing more is said.
// `currentLabel`, when given, is asked as the job goes on: a label that changes
// (the next of several files) replaces the one shown.
bool WatchUntilEndOrGivenUp(MainWindow& window, WatchedJob& job, const std::string& label,
                            const std::string& savingLabel, const std::function<std::string()>& currentLabel = nullptr);

}  // namespace morvane
