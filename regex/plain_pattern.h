#pragma once
// Which patterns may run without counting their work (see search_budget.h).
//
// PCRE2's match limit counts backtracking, so it sees a pattern's work as
// long as everything the pattern moves over forward can later be backtracked
// over. Lookarounds, atomic and possessive parts, backreferences, \X, verbs,
// conditions, recursion and large fixed repeats break that: each can move far
// ahead at a start position and give up without a step counted. The repeats
// PCRE2 makes possessive on its own are left out by compiling such patterns
// with PCRE2_NO_AUTO_POSSESS.

#include <cstddef>
#include <string_view>

namespace morvane {

// True only when `pattern` is made of plain items: literals, classes,
// anchors, groups, alternatives, greedy and lazy repeats, and small counted
// repeats. Anything unsure gives false.
bool IsPlainPattern(std::string_view pattern);

// Where the leading (*...) settings end, such as (*UTF) or (*LIMIT_MATCH=10),
// which PCRE2 accepts only at the very start of a pattern.
std::size_t LeadingSettingsEnd(std::string_view pattern);

}  // namespace morvane
