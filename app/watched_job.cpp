#include "app/watched_job.h"

namespace morvane {

namespace {

// How often the progress display hears from the job while the window waits.
constexpr int kProgressTickMs = 50;

// Marks the window busy for as long as a job runs, whichever way the watch ends.
class BusyWindow {
public:
    explicit BusyWindow(MainWindow& window) : window_(window) { window_.busy = true; }
    ~BusyWindow() {
        window_.busy = false;
        window_.saving = false;
    }
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

private:
    MainWindow& window_;
};

}  // namespace

bool WatchUntilEndOrGivenUp(MainWindow& window, WatchedJob& job, const std::string& label,
                            const std::string& savingLabel, const std::function<std::string()>& currentLabel) {
    BusyWindow busy(window);
    window.progress.Begin(label);
    std::string shown = label;
    bool givenUp = false;
    for (;;) {
        const bool finished = job.Finished();
        // Flushing a large output to the disk takes seconds after the last byte was
        // read: the display says so rather than sit at 100 %.
        if (!finished && !window.saving && job.Committing()) {
            window.saving = true;
            window.progress.Saving(savingLabel);
        }
        if (currentLabel && !window.saving) {
            if (std::string now = currentLabel(); !now.empty() && now != shown) {
                shown = std::move(now);
                window.progress.SetLabel(shown);
            }
        }
        const bool cancelled = !window.progress.Update(job.BytesRead(), job.InputSize()) || window.closing;
        if (finished) break;
        // A cancel that comes while the output is being committed is too late: the
        // job ends as it would have anyway, and says so.
        if (cancelled && job.GiveUp()) {
            givenUp = true;
            break;
        }
        window.jobs.Wait([&job] { return job.Finished(); }, kProgressTickMs);
    }
    window.progress.End();
    return givenUp;
}

}  // namespace morvane
