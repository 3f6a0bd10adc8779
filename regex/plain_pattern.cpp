#include "regex/plain_pattern.h"

#include <algorithm>
#include <cstdint>

namespace morvane {
namespace {

// The largest count of a counted repeat: a repeat of one character, such as
// a{100}, is matched forward in one step and given up in one step, whatever
// its count. (A counted repeat of a group counts a step for each time round.)
constexpr std::uint64_t kMaxRepeatCount = 100;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// The digits from `at`, as a number no larger than kMaxRepeatCount + 1.
std::uint64_t Number(std::string_view text, std::size_t& at) {
    std::uint64_t value = 0;
    while (at < text.size() && IsDigit(text[at])) {
        value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(text[at] - '0'), kMaxRepeatCount + 1);
        ++at;
    }
    return value;
}

// After "(?": the length of what follows when it opens a plain group: (?:
// (?<name> (?P<name> (?'name' or option letters other than x, as in (?i) or
// (?i-s:; 0 otherwise.
std::size_t PlainGroupOpening(std::string_view rest) {
    if (rest.empty()) return 0;
    if (rest[0] == ':') return 1;
    if ((rest[0] == '<' || rest[0] == '\'') && rest.size() > 1 && IsNameStart(rest[1])) return 1;
    if (rest.substr(0, 2) == "P<") return 2;
    const std::size_t letters = std::min(rest.find_first_not_of("imnsJU^-"), rest.size());
    if (letters > 0 && letters < rest.size() && (rest[letters] == ')' || rest[letters] == ':')) return letters + 1;
    return 0;
}

}  // namespace

std::size_t LeadingSettingsEnd(std::string_view pattern) {
    std::size_t at = 0;
    while (pattern.substr(at, 2) == "(*") {
        std::size_t i = at + 2;
        while (i < pattern.size() && ((pattern[i] >= 'A' && pattern[i] <= 'Z') || pattern[i] == '_')) ++i;
        if (i < pattern.size() && pattern[i] == '=') {
            ++i;
            while (i < pattern.size() && IsDigit(pattern[i])) ++i;
        }
        if (i == at + 2 || i >= pattern.size() || pattern[i] != ')') break;
        at = i + 1;
    }
    return at;
}

bool IsPlainPattern(std::string_view pattern) {
    // Reading character classes as if they were outside a class can only find
    // too much, never too little.
    for (std::size_t i = LeadingSettingsEnd(pattern); i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            if (i + 1 == pattern.size()) return false;
            const char escaped = pattern[++i];
            // Backreferences, \X, and \Q \E (which can stand between a repeat and its possessive +).
            if (IsDigit(escaped) || std::string_view("gkXQE").find(escaped) != std::string_view::npos) return false;
            // \x{...}, \o{...}, \p{...}, \P{...} and \N{...} are one item each.
            if (std::string_view("xopPN").find(escaped) != std::string_view::npos && i + 1 < pattern.size() &&
                pattern[i + 1] == '{') {
                const std::size_t close = pattern.find('}', i);
                if (close == std::string_view::npos) return false;
                i = close;
            }
            continue;
        }
        if (c == '(' && i + 1 < pattern.size() && (pattern[i + 1] == '*' || pattern[i + 1] == '?')) {
            if (pattern[i + 1] == '*') return false;  // a verb, (*atomic: or a lookaround by name
            const std::size_t opening = PlainGroupOpening(pattern.substr(i + 2));
            if (opening == 0) return false;
            i += 1 + opening;
            continue;
        }
        if ((c == '*' || c == '+' || c == '?' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == '+') {
            return false;  // a possessive repeat
        }
        if (c == '{') {
            std::size_t at = i + 1;
            std::uint64_t count = Number(pattern, at);
            if (at < pattern.size() && pattern[at] == ',') {
                ++at;
                count = std::max(count, Number(pattern, at));
            }
            if (at < pattern.size() && pattern[at] == '}' && count > kMaxRepeatCount) return false;
        }
    }
    return true;
}

}  // namespace morvane
