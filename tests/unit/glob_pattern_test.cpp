/*
 * Checks GlobPattern::Matches against a table of pattern and name pairs, one expectation per row.
 * The rows fix that case counts, that ? and bracket ranges step over a whole UTF-8 character while
 * a lone invalid byte stands only for itself, that [! and [^ both negate, and that an unclosed
 * bracket is a plain character.
 */
#include "app/glob_pattern.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

struct GlobCase {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(GlobPatternTest, MatchesFileNamesAsShellsDo) {
    // In "a*b*c" on "acbc", the first star takes "c", the second takes nothing and the last c ends
    // the name; "abcb" fails because a b is left over after that final c.
    const GlobCase cases[] = {
        {"*.txt", "聊天记录.txt", true},
        {"*.txt", "notes.txt.bak", false},
        {"*.txt", ".txt", true},
        {"*.txt", "notes.TXT", false},  // case counts
        {"*", "", true},
        {"*", "anything at all", true},
        {"", "", true},
        {"", "a", false},
        {"?.log", "a.log", true},
        {"?.log", "中.log", true},  // one character, three bytes
        {"?.log", "ab.log", false},
        {"??", "中", false},
        {"a*b*c", "abbbc", true},
        {"a*b*c", "acbc", true},
        {"a*b*c", "abcb", false},
        {"**x", "yyx", true},
        {"*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},  // no exponential backtracking
        {"[abc].txt", "b.txt", true},
        {"[abc].txt", "d.txt", false},
        {"[a-c0-9]", "7", true},
        {"[!a-c]", "b", false},
        {"[!a-c]", "x", true},
        {"[^a-c]", "x", true},
        {"[]]", "]", true},
        {"[!]]", "]", false},
        {"[*]", "*", true},
        {"[*]", "x", false},
        {"[一-龥].txt", "聊.txt", true},
        {"[一-龥].txt", "a.txt", false},
        {"[abc", "[abc", true},  // never closed: a plain [
        {"[abc", "a", false},
        {"\xff*", "\xff.txt", true},  // a stray byte matches itself only
        {"\xfe*", "\xff.txt", false},
        {"?", "\xff", true},
    };
    for (const GlobCase& c : cases) {
        EXPECT_EQ(GlobPattern(c.pattern).Matches(c.name), c.matches) << c.pattern << " on " << c.name;
    }
}

}  // namespace
}  // namespace morvane
