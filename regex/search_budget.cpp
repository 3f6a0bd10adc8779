/*
 * Bounds one PCRE2 search through its match context. An uncounted search gets a match limit at
 * each start position that shrinks as the subject grows. While a SearchBudget lives, it charges
 * every auto callout against a step total fixed at construction and fails the match once that
 * total is spent. Its destructor clears the callout so the context can be used again.
 */
#include "regex/search_budget.h"

#include <algorithm>

namespace morvane {
namespace {

// PCRE2's own default: the budget does the bounding in a counted search.
constexpr std::uint32_t kCountedMatchLimit = 10'000'000;

}  // namespace

void LimitUncountedSearch(pcre2_match_context* context, std::size_t subjectSize) {
    // The +1 keeps an empty subject from dividing by zero. For 999,999 bytes the share is
    // 100,000,000 / 1,000,000 = 100. For an empty subject the share of 100,000,000 is cut to the
    // 10,000,000 cap.
    const std::uint64_t share = kUncountedSteps / (static_cast<std::uint64_t>(subjectSize) + 1);
    pcre2_set_match_limit(
        context, static_cast<std::uint32_t>(std::max<std::uint64_t>(std::min<std::uint64_t>(share, kCountedMatchLimit),
                                                                    kUncountedStepsPerPositionFloor)));
}

SearchBudget::SearchBudget(pcre2_match_context* context, std::size_t subjectSize)
    : context_(context), stepsLeft_(kCountedSteps + kCountedStepsPerByte * subjectSize) {
    pcre2_set_match_limit(context_, kCountedMatchLimit);
    pcre2_set_callout(context_, OnCallout, this);
}

SearchBudget::~SearchBudget() { pcre2_set_callout(context_, nullptr, nullptr); }

int SearchBudget::OnCallout(pcre2_callout_block* block, void* data) {
    auto& budget = *static_cast<SearchBudget*>(data);
    // A new start position begins a fresh attempt, so the jump from the last attempt's position is
    // not charged.
    if (block->start_match != budget.attemptStart_) {
        budget.attemptStart_ = block->start_match;
        budget.position_ = block->start_match;
    }
    const PCRE2_SIZE position = block->current_position;
    // Backtracking moves the position backward, so the distance is counted in either direction.
    const PCRE2_SIZE moved = position > budget.position_ ? position - budget.position_ : budget.position_ - position;
    budget.position_ = position;
    const std::uint64_t steps = 1 + static_cast<std::uint64_t>(moved);
    if (steps >= budget.stepsLeft_) {
        budget.stepsLeft_ = 0;
        return PCRE2_ERROR_CALLOUT;
    }
    budget.stepsLeft_ -= steps;
    return 0;
}

}  // namespace morvane
