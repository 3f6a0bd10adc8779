#pragma once
// The bounds on one whole search, as regex_object.h states them.
//
// PCRE2's match limit alone cannot bound a search: it counts afresh at every
// start position, and it counts backtracking only, so a pattern that moves far
// ahead and gives up without backtracking (possessive and atomic parts,
// lookarounds, repeats PCRE2 makes possessive on its own) can run for minutes
// without coming near it.
//
// So a search runs in one of two ways. A plain pattern (plain_pattern.h) runs
// uncounted, at PCRE2's full speed, with a small match limit at each start
// position. Any other pattern, and a plain one once a position needs more than
// that limit, runs counted: compiled with PCRE2_AUTO_CALLOUT, whose callouts
// come before every item of the pattern; each callout counts one step, plus
// the distance the subject position moved since the one before, and the
// search fails once its budget is spent.

#ifndef PCRE2_CODE_UNIT_WIDTH
#define PCRE2_CODE_UNIT_WIDTH 8
#endif
#include <pcre2.h>

#include <cstddef>
#include <cstdint>

namespace morvane {

// The match limit (PCRE2's own steps) at each start position of an uncounted
// search: this share of the whole search, but never below the floor, so that
// short subjects allow long matches and long subjects keep their bound.
inline constexpr std::uint64_t kUncountedSteps = 100'000'000;
inline constexpr std::uint32_t kUncountedStepsPerPositionFloor = 100;
// The budget of a counted search: a base, and a share for each byte of the subject.
inline constexpr std::uint64_t kCountedSteps = 20'000'000;
inline constexpr std::uint64_t kCountedStepsPerByte = 32;
// The most memory PCRE2's interpreter may take for backtracking, in KiB.
inline constexpr std::uint32_t kHeapLimitKib = 32 * 1024;

// Sets the match limit for an uncounted search of a subject of `subjectSize` bytes.
void LimitUncountedSearch(pcre2_match_context* context, std::size_t subjectSize);

// While it lives, match calls on `context` are counted: each call fails with
// PCRE2_ERROR_CALLOUT once the budget for a subject of `subjectSize` bytes is
// spent. The pattern must have been compiled with PCRE2_AUTO_CALLOUT. One
// search at a time per context.
class SearchBudget {
public:
    SearchBudget(pcre2_match_context* context, std::size_t subjectSize);
    ~SearchBudget();
    SearchBudget(const SearchBudget&) = delete;
    SearchBudget& operator=(const SearchBudget&) = delete;

private:
    static int OnCallout(pcre2_callout_block* block, void* budget);

    pcre2_match_context* context_;
    std::uint64_t stepsLeft_;
    PCRE2_SIZE attemptStart_ = PCRE2_UNSET;  // where the current match attempt began
    PCRE2_SIZE position_ = 0;                // the subject position at the last callout
};

}  // namespace morvane
