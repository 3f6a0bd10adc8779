#pragma once
// Long work off the window's thread, so the window keeps painting and its
// progress dialog's Cancel works even while the work is stuck in a read (a FIFO,
// a hung network share).

#include <atomic>
#include <functional>

namespace morvane {

class JobRunner {
public:
    virtual ~JobRunner() = default;
    // Starts `job` on a thread of its own and returns at once. Nobody ever waits
    // for that thread to end: a job that was given up may stay blocked for as long
    // as its read does, so it must own everything it uses.
    virtual void Start(std::function<void()> job) = 0;
    // Handles the desktop's events (painting, the progress dialog's buttons, a
    // request to close) until `finished` says so or about `milliseconds` have
    // passed, whichever is first.
    virtual void Wait(const std::function<bool()>& finished, int milliseconds) = 0;
};

// The threads the same on every desktop; a desktop adds only its way of handling
// its events while it waits.
class ThreadJobRunner : public JobRunner {
public:
    void Start(std::function<void()> job) final;

    // Jobs started and not yet ended, of every runner, such as one given up while
    // its read blocks. The program can't end normally past one: see
    // RunDesktopProgram.
    static int Running() { return running_.load(); }

private:
    static std::atomic<int> running_;
};

}  // namespace morvane
