// Which patterns may run uncounted: a pattern taken for plain when it holds a
// part that moves ahead without backtracking could run for minutes unbounded.

#include "regex/plain_pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

TEST(PlainPattern, OrdinaryPatternsArePlain) {
    for (const std::string pattern :
         {"\\d{3}-\\d{4}", "(\\w+)@(\\w+)\\.com", "^.*error.*$", "(.*?),(.*?),", "(?i)ab|cd",
          "(?<year>\\d{4})-(?:\\d\\d)", "(*UTF)(*CRLF)x*", "\\x{e9}+\\p{Han}+", "[0-9]{1,3}(\\.[0-9]{1,3}){3}",
          "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{12}", "a+?b*?c??", "\\*+"}) {
        EXPECT_TRUE(IsPlainPattern(pattern)) << pattern;
    }
}

TEST(PlainPattern, PartsThatMoveAheadWithoutBacktrackingAreNot) {
    for (const std::string pattern :
         {"a*+b",       "a++b",      "a?+b",          "a{2}+b",        "(?>a*)b",   "(?=a)",
          "(?!a)",      "(?<=a)b",   "(?<!a)b",       "(*atomic:a*)b", "(*pla:a)",  "a(*PRUNE)b",
          "a(*SKIP)b",  "(a)\\1",    "(?<n>a)\\k<n>", "(a)\\g1",       "\\X+b",     "a*\\E+b",
          "a*\\Q\\E+b", "(?x)a* +b", "a*(?#note)+b",  "(?R)",          "(a|b(?1))", "(?(1)a|b)",
          "(?C1)a",     "a{101}",    "a{2,101}",      "(?|(a)|(b))",   "(?x:a)"}) {
        EXPECT_FALSE(IsPlainPattern(pattern)) << pattern;
    }
}

}  // namespace
}  // namespace morvane
