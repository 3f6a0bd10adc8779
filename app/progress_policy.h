#pragma once
// What a progress display shows and when, the same on every desktop: it stays
// hidden for a short job and appears once the job has run for about half a
// second; its bar counts per mille, or moves without a value while the size is
// unknown or the output is being saved.

#include <chrono>
#include <cstdint>

namespace morvane {

class ProgressPolicy {
public:
    static constexpr std::chrono::milliseconds kShowAfter{500};
    // Per mille rather than bytes: a bar counts in int, and inputs pass 2 GiB.
    static constexpr int kSteps = 1000;
    // The moving bar, no value and no percentage.
    static constexpr int kBusy = -1;

    explicit ProgressPolicy(std::chrono::milliseconds showAfter = kShowAfter) : showAfter_(showAfter) {}

    std::chrono::milliseconds ShowAfter() const { return showAfter_; }

    // A job begins: the display is hidden, the bar at step 0.
    void Begin() { saving_ = false; }
    void End() { saving_ = false; }
    // The job's last step, which can no longer be cancelled: the bar is busy from
    // now on, whatever the job reports.
    void Saving() { saving_ = true; }
    bool IsSaving() const { return saving_; }

    // Whether a display not yet up appears now, `elapsed` after Begin. Checked at
    // every report too, not only when the step changes: a job whose first step
    // takes longer than the wait must not stay hidden. A user who cancelled has
    // seen enough of it.
    bool ShowNow(std::chrono::milliseconds elapsed, bool cancelled) const {
        return !cancelled && elapsed >= showAfter_;
    }

    // The bar's step for `done` bytes of `total` (0 when unknown): 0 to kSteps, or kBusy.
    int Step(std::uint64_t done, std::uint64_t total) const;

private:
    std::chrono::milliseconds showAfter_;
    bool saving_ = false;
};

}  // namespace morvane
