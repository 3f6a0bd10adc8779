#pragma once
// Progress of a long job, with a way for the user to cancel it. The display stays
// hidden for short jobs: it appears only once a job has run for about half a second.

#include <cstdint>
#include <string>

namespace morvane {

class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual void Begin(const std::string& label) = 0;
    // Also keeps the window responsive. Returns false once the user has cancelled.
    virtual bool Update(std::uint64_t done, std::uint64_t total) = 0;
    // The job has moved on (to the next of several files): the same display, with
    // this label from now on, until Saving or End.
    virtual void SetLabel(const std::string& label) { (void)label; }
    // The job's last step has begun and can no longer be cancelled (its output is
    // being flushed and put in place, which for a large file takes seconds): from
    // now on the display shows `label` and a busy bar, whatever Update reports, and
    // its cancel can't be used.
    virtual void Saving(const std::string& label) = 0;
    virtual void End() = 0;
};

}  // namespace morvane
