#include "app/progress_policy.h"

#include <algorithm>
#include <limits>

namespace morvane {

int ProgressPolicy::Step(std::uint64_t done, std::uint64_t total) const {
    if (saving_ || total == 0) return kBusy;
    done = std::min(done, total);
    // Halved where done * kSteps would overflow (sizes past 16 PiB): the step is off
    // by one at most.
    while (total > std::numeric_limits<std::uint64_t>::max() / kSteps) {
        done /= 2;
        total /= 2;
    }
    return static_cast<int>(done * kSteps / total);
}

}  // namespace morvane
