// When a progress display appears and what its bar shows, on scripted time.
#include "app/progress_policy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

namespace morvane {
namespace {

using std::chrono::milliseconds;
constexpr int kBusy = ProgressPolicy::kBusy;
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

TEST(ProgressPolicyTest, AppearsOnlyOnceTheJobHasRunForTheWaitAndNotAfterACancel) {
    struct Case {
        milliseconds elapsed;
        bool cancelled;
        bool shown;
    };
    const std::vector<Case> cases = {
        {milliseconds(0), false, false},    {milliseconds(499), false, false}, {milliseconds(500), false, true},
        {milliseconds(60000), false, true}, {milliseconds(500), true, false},  {milliseconds(60000), true, false},
    };
    const ProgressPolicy policy;
    for (const Case& c : cases) {
        EXPECT_EQ(policy.ShowNow(c.elapsed, c.cancelled), c.shown)
            << c.elapsed.count() << " ms, cancelled " << c.cancelled;
    }
    // A desktop's tests may wait less.
    EXPECT_TRUE(ProgressPolicy(milliseconds(0)).ShowNow(milliseconds(0), false));
}

TEST(ProgressPolicyTest, TheBarCountsPerMilleOfAKnownSizeAndIsBusyOtherwise) {
    struct Case {
        std::uint64_t done;
        std::uint64_t total;
        int step;
    };
    const std::vector<Case> cases = {
        {0, 100, 0},
        {1, 3, 333},
        {999, 1000, 999},
        {100, 100, 1000},
        {150, 100, 1000},               // an input that grew while it was read
        {3ull << 31, 4ull << 31, 750},  // past what an int holds
        {kMax / 2, kMax, 499},          // past what done * 1000 holds
        {kMax, kMax, 1000},
        {0, 0, kBusy},  // size unknown: a pipe, a FIFO
        {50, 0, kBusy},
    };
    const ProgressPolicy policy;
    for (const Case& c : cases) EXPECT_EQ(policy.Step(c.done, c.total), c.step) << c.done << " of " << c.total;
}

TEST(ProgressPolicyTest, SavingIsBusyWhateverTheJobReportsUntilTheNextJob) {
    ProgressPolicy policy;
    policy.Begin();
    EXPECT_FALSE(policy.IsSaving());
    policy.Saving();
    EXPECT_TRUE(policy.IsSaving());
    EXPECT_EQ(policy.Step(50, 100), kBusy);
    EXPECT_EQ(policy.Step(100, 100), kBusy);
    policy.End();
    policy.Begin();
    EXPECT_FALSE(policy.IsSaving());
    EXPECT_EQ(policy.Step(50, 100), 500);
}

}  // namespace
}  // namespace morvane
