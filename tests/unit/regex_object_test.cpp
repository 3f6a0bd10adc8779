// RegexObject over its default engine: the number pattern's matching rules,
// general matching, sharing between clones, failures and replacement.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "regex/number_pattern.h"
#include "regex/pcre2_engine.h"
#include "regex/regex_object.h"

namespace morvane {
namespace {

const std::string kNumbers = kNumberPattern;

// Builds a number search whose engine factory makes a Pcre2Engine with the chosen scanner setting.
// Global is on here, so a test sees every match unless it turns global off itself.
RegexObject NumberSearch(Pcre2Engine::NumberScanner scanner = Pcre2Engine::NumberScanner::On) {
    RegexObject regex = RegexObject::Create([scanner] { return Pcre2Engine::Make(scanner); });
    regex.SetPattern(kNumbers);
    regex.SetMultiline(true);
    regex.SetGlobal(true);
    return regex;
}

// Collects each match's whole text in index order. An object with no results gives an empty
// vector, because MatchCount is then 0.
std::vector<std::string> Matches(const RegexObject& regex) {
    std::vector<std::string> found;
    for (std::int32_t i = 0; i < regex.MatchCount(); ++i) found.push_back(regex.MatchText(i));
    return found;
}

struct NumberCase {
    const char* name;
    std::string subject;
    std::vector<std::string> expected;
};

// gtest prints a failing row by its name through this overload, rather than dumping the subject
// bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class RegexNumberRules : public testing::TestWithParam<NumberCase> {};

// Both the number scanner and PCRE2 itself must keep every rule.
TEST_P(RegexNumberRules, FindsExactlyTheNumbers) {
    // Every row runs twice, once with the number scanner and once with plain PCRE2, so both paths
    // must produce the same list for every subject.
    for (auto scanner : {Pcre2Engine::NumberScanner::On, Pcre2Engine::NumberScanner::Off}) {
        RegexObject regex = NumberSearch(scanner);
        regex.Execute(GetParam().subject);
        EXPECT_EQ(Matches(regex), GetParam().expected)
            << (scanner == Pcre2Engine::NumberScanner::On ? "scanner" : "pcre2");
        // Each match has exactly one sub-match, and it equals the whole match. So for "0012345"
        // both read "12345": the leading zeros lie outside the match itself, not just outside the
        // group.
        for (std::int32_t i = 0; i < regex.MatchCount(); ++i) {
            ASSERT_EQ(regex.SubMatchCount(i), 1);
            EXPECT_EQ(regex.SubMatchText(i, 0), regex.MatchText(i));
        }
    }
}

// Rows worth tracing: "1234 56789" gives only "56789", because the space ends the first run at
// four digits. "00001234" gives nothing, because four digits remain after the zeros.
// "EndsAtZeroByte" builds an 11-byte string with an explicit length, so the NUL byte and "67890"
// are part of the subject, yet only the text before the NUL is found.
INSTANTIATE_TEST_SUITE_P(
    Table, RegexNumberRules,
    testing::Values(NumberCase{"FiveDigits", "12345", {"12345"}}, NumberCase{"FourDigits", "1234", {}},
                    NumberCase{"LeadingZeros", "0012345", {"12345"}}, NumberCase{"OnlyZeros", std::string(40, '0'), {}},
                    NumberCase{"ZerosCountAfterFirstDigit", "100000", {"100000"}},
                    NumberCase{"TwentyDigits", "98765432109876543210", {"98765432109876543210"}},
                    NumberCase{"LettersAround", "abc12345def67890", {"12345", "67890"}},
                    NumberCase{"NoReachAcrossSpace", "1234 56789", {"56789"}},
                    NumberCase{"ZerosLeaveTooFew", "00001234", {}},
                    NumberCase{"TwoLinesCrLf", "12345\r\n67890\r\n", {"12345", "67890"}},
                    NumberCase{"FullWidthDigits", "\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94\xEF\xBC\x95", {}},
                    NumberCase{"GbkAround",
                               "\xC4\xE3\xBA\xC3"
                               "10001\xA3\xAC"
                               "20002",
                               {"10001", "20002"}},
                    NumberCase{"Empty", "", {}},
                    NumberCase{"EndsAtZeroByte",
                               std::string("12345\0"
                                           "67890",
                                           11),
                               {"12345"}}),
    [](const testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

// With multiline off, the runs on both sides of CR LF are still both found, giving the same list
// as with it on.
TEST(RegexObject, MultilineDoesNotChangeTheNumbers) {
    RegexObject regex = NumberSearch();
    regex.SetMultiline(false);
    regex.Execute("12345\r\n67890");
    EXPECT_EQ(Matches(regex), (std::vector<std::string>{"12345", "67890"}));
}

// The lone "1" is too short, so the first match is "22222". A later search with no number leaves
// the count at 0 rather than keeping the old match.
TEST(RegexObject, GlobalOffGivesTheFirstMatchOnly) {
    for (auto scanner : {Pcre2Engine::NumberScanner::On, Pcre2Engine::NumberScanner::Off}) {
        RegexObject regex = NumberSearch(scanner);
        regex.SetGlobal(false);
        regex.Execute("1 22222 33333");
        EXPECT_EQ(Matches(regex), std::vector<std::string>{"22222"});
        regex.Execute("none");
        EXPECT_EQ(regex.MatchCount(), 0);
    }
}

// The run is "7" followed by 299,999 zeros, 300,000 digits in all. It must come back as one match
// in both modes, so neither path splits a long run, and zeros after the first digit count toward
// it.
TEST(RegexObject, AVeryLongRunIsOneMatch) {
    const std::string run = "7" + std::string(299'999, '0');
    for (auto scanner : {Pcre2Engine::NumberScanner::On, Pcre2Engine::NumberScanner::Off}) {
        RegexObject regex = NumberSearch(scanner);
        regex.Execute("x" + run + "y");
        ASSERT_EQ(regex.MatchCount(), 1);
        EXPECT_EQ(regex.SubMatchText(0, 0), run);
    }
}

struct GeneralCase {
    const char* name;
    std::string pattern;
    bool multiline;
    bool ignoreCase;
    std::string subject;
    std::vector<std::string> expected;
};

void PrintTo(const GeneralCase& c, std::ostream* os) { *os << c.name; }

class RegexGeneralMatching : public testing::TestWithParam<GeneralCase> {};

// Create with no factory uses the default engine, which the rows below exercise directly.
TEST_P(RegexGeneralMatching, FollowsTheMatchingRules) {
    const GeneralCase& c = GetParam();
    RegexObject regex = RegexObject::Create();
    regex.SetPattern(c.pattern);
    regex.SetMultiline(c.multiline);
    regex.SetIgnoreCase(c.ignoreCase);
    regex.SetGlobal(true);
    regex.Execute(c.subject);
    EXPECT_EQ(Matches(regex), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RegexGeneralMatching,
    testing::Values(GeneralCase{"AnchorsWholeSubject", "^\\w+$", false, false, "ab\r\ncd", {}},
                    GeneralCase{"AnchorsPerLine", "^\\w+$", true, false, "ab\r\ncd\nef", {"ab", "cd", "ef"}},
                    GeneralCase{"DollarOnlyAtVeryEnd", "b$", false, false, "ab\n", {}},
                    GeneralCase{"CaseSensitive", "ab", false, false, "ab AB Ab", {"ab"}},
                    GeneralCase{"IgnoreCase", "ab", false, true, "ab AB Ab", {"ab", "AB", "Ab"}},
                    GeneralCase{"Greedy", "a+", false, false, "caaab", {"aaa"}},
                    GeneralCase{"NonOverlapping", "aa", false, false, "aaaaa", {"aa", "aa"}},
                    GeneralCase{"EmptyMatchesAdvance", "x*", false, false, "axxb", {"", "xx", "", ""}},
                    GeneralCase{"DigitClassIsAscii",
                                "[0-9]+",
                                false,
                                false,
                                "\xEF\xBC\x91"
                                "7",
                                {"7"}},
                    GeneralCase{"EcmaUnicodeEscape", "\\u0041", false, false, "BAB", {"A"}}),
    [](const testing::TestParamInfo<GeneralCase>& info) { return info.param.name; });

// Over "ab", match 0 is "a" through group 1, and match 1 is "b" through group 2 with group 3
// unset. SubMatchCount is 3 because each group counts whether it took part or not. Groups that did
// not take part read "".
TEST(RegexObject, SubMatchesFollowTheGroupsAndUnsetReadsEmpty) {
    RegexObject regex = RegexObject::Create();
    regex.SetPattern("(a)|(b)(c)?");
    regex.SetGlobal(true);
    regex.Execute("ab");
    ASSERT_EQ(regex.MatchCount(), 2);
    ASSERT_EQ(regex.SubMatchCount(1), 3);
    EXPECT_EQ(regex.SubMatchText(0, 0), "a");
    EXPECT_EQ(regex.SubMatchText(0, 1), "");
    EXPECT_EQ(regex.SubMatchText(1, 0), "");
    EXPECT_EQ(regex.SubMatchText(1, 1), "b");
    EXPECT_EQ(regex.SubMatchText(1, 2), "");
}

// Before any pattern or search, every read gives empty or zero and the collection is null.
TEST(RegexObject, NewObjectReadsEmpty) {
    RegexObject regex = RegexObject::Create();
    EXPECT_EQ(regex.GetPattern(), "");
    EXPECT_EQ(regex.MatchCount(), 0);
    EXPECT_EQ(regex.MatchText(0), "");
    EXPECT_EQ(regex.SubMatchCount(0), 0);
    EXPECT_EQ(regex.SubMatchText(0, 0), "");
    EXPECT_EQ(regex.GetMatches(), nullptr);
    // The empty pattern matches the empty text once.
    regex.Execute("");
    EXPECT_EQ(regex.MatchCount(), 1);
}

// On a one-match result, negative indexes, index 1 past the end and the int32 extremes all read
// empty or zero. The same holds for a bad sub-match index on a valid match.
TEST(RegexObject, IndexesOutOfRangeReadEmpty) {
    RegexObject regex = NumberSearch();
    regex.Execute("12345");
    for (std::int32_t bad : {-1, 1, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(regex.MatchText(bad), "");
        EXPECT_EQ(regex.SubMatchCount(bad), 0);
        EXPECT_EQ(regex.SubMatchText(bad, 0), "");
        EXPECT_EQ(regex.SubMatchText(0, bad), "");
    }
}

// SetPattern stores the text even though "([1-9]" cannot compile. The next Execute then drops the
// two earlier matches, leaving a null collection. Replace returns "" rather than the subject.
TEST(RegexObject, RejectedPatternFailsTheNextSearchButKeepsItsText) {
    RegexObject regex = NumberSearch();
    regex.Execute("12345 67890");
    ASSERT_EQ(regex.MatchCount(), 2);
    regex.SetPattern("([1-9]");
    EXPECT_EQ(regex.GetPattern(), "([1-9]");
    regex.Execute("12345 67890");
    EXPECT_EQ(regex.MatchCount(), 0);
    EXPECT_EQ(regex.GetMatches(), nullptr);
    EXPECT_EQ(regex.Replace("12345", "x"), "");
}

// "aaaa" shows the pattern compiles and matches. The 60 a's plus "b" make the nested alternation
// backtrack heavily, and that search must fail. The earlier good result is not kept: the
// collection becomes null.
TEST(RegexObject, SearchStoppedByTheMatchLimitFailsAfterAGoodOne) {
    RegexObject regex = RegexObject::Create();
    regex.SetPattern("(a|aa)+$");
    regex.SetGlobal(true);
    regex.Execute("aaaa");
    ASSERT_EQ(regex.MatchCount(), 1);
    regex.Execute(std::string(60, 'a') + "b");
    EXPECT_EQ(regex.MatchCount(), 0);
    EXPECT_EQ(regex.GetMatches(), nullptr);
}

// The factory returns an empty shared_ptr. Every call must still run without an engine, reading
// empty or zero. The pattern text is still stored and carried into a clone, and Destroy still
// runs.
TEST(RegexObject, EngineNotMadeStillRunsEveryOperation) {
    RegexObject regex = RegexObject::Create([] { return std::shared_ptr<RegexEngine>(); });
    regex.SetPattern(kNumbers);
    regex.SetMultiline(true);
    regex.SetGlobal(true);
    regex.SetIgnoreCase(true);
    regex.Execute("12345");
    EXPECT_EQ(regex.GetPattern(), kNumbers);
    EXPECT_EQ(regex.MatchCount(), 0);
    EXPECT_EQ(regex.MatchText(0), "");
    EXPECT_EQ(regex.SubMatchCount(0), 0);
    EXPECT_EQ(regex.SubMatchText(0, 0), "");
    EXPECT_EQ(regex.GetMatches(), nullptr);
    EXPECT_EQ(regex.Replace("12345", "x"), "");
    RegexObject clone = regex.Clone();
    EXPECT_EQ(clone.GetPattern(), kNumbers);
    regex.Destroy();
}

// The object goes out of scope and the subject is overwritten before the reads. The collection
// still gives the original texts, so it holds its own copy of the matched bytes and lives as long
// as a shared_ptr holds it.
TEST(RegexObject, CollectionOutlivesTheObjectAndItsSubject) {
    std::shared_ptr<const MatchCollection> matches;
    {
        std::string subject = "id 123456 and 654321";
        RegexObject regex = NumberSearch();
        regex.Execute(subject);
        matches = regex.GetMatches();
        subject.assign(subject.size(), 'x');
    }
    ASSERT_NE(matches, nullptr);
    ASSERT_EQ(matches->Count(), 2);
    EXPECT_EQ(matches->Text(1), "654321");
    EXPECT_EQ(matches->SubMatchText(0, 0), "123456");
}

// A clone starts with the very same collection pointer as its original.
TEST(RegexObject, ClonesShareTheEngineButKeepTheirOwnResults) {
    RegexObject original = NumberSearch();
    original.Execute("11111 22222");
    RegexObject clone = original.Clone();
    EXPECT_EQ(clone.GetPattern(), kNumbers);
    EXPECT_EQ(clone.GetMatches(), original.GetMatches());

    clone.SetPattern("[a-z]+");  // writes the one shared engine
    clone.Execute("abc 33333");
    EXPECT_EQ(Matches(clone), std::vector<std::string>{"abc"});
    EXPECT_EQ(Matches(original), (std::vector<std::string>{"11111", "22222"}));
    EXPECT_EQ(original.GetPattern(), kNumbers);  // each keeps its own copy of the text

    // The original still reports kNumbers as its pattern, yet it finds "xyz". Its search runs on
    // the shared engine, which now holds "[a-z]+".
    original.Execute("xyz");
    EXPECT_EQ(Matches(original), std::vector<std::string>{"xyz"});
    EXPECT_EQ(Matches(clone), std::vector<std::string>{"abc"});

    // Destroying one of the pair does not end the engine for the other: the clone keeps searching.
    original.Destroy();
    clone.Execute("def");
    EXPECT_EQ(Matches(clone), std::vector<std::string>{"def"});
}

// Calling Destroy twice is allowed. Afterwards every read is empty, SetPattern is ignored, and a
// collection taken earlier stays readable. A moved-from object reads zero matches while the target
// works.
TEST(RegexObject, DestroyEndsTheObjectOnceAndLeavesItEmpty) {
    RegexObject regex = NumberSearch();
    regex.Execute("12345");
    auto matches = regex.GetMatches();
    regex.Destroy();
    regex.Destroy();
    EXPECT_EQ(regex.GetPattern(), "");
    EXPECT_EQ(regex.MatchCount(), 0);
    EXPECT_EQ(regex.GetMatches(), nullptr);
    regex.SetPattern("a");
    EXPECT_EQ(regex.GetPattern(), "");
    EXPECT_EQ(matches->Text(0), "12345");

    RegexObject moved = NumberSearch();
    RegexObject target = std::move(moved);
    target.Execute("54321");
    EXPECT_EQ(target.MatchCount(), 1);
    EXPECT_EQ(moved.MatchCount(), 0);
}

// After an empty match the search moves on one whole character, and steps over
// CR LF as one exactly where PCRE2's own substitution does, so Execute finds a
// match wherever Replace makes an insertion.
struct StepCase {
    const char* name;
    std::string pattern;
    bool multiline;
    std::string subject;
    std::string replaced;  // Replace(subject, "-")
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class RegexEmptyMatchStep : public testing::TestWithParam<StepCase> {};

// No subject contains '-', so each dash in the result marks one insertion. Counting the dashes
// therefore checks that Execute's match list lines up with Replace's, including empty matches.
TEST_P(RegexEmptyMatchStep, ExecuteAndReplaceAgree) {
    const StepCase& c = GetParam();
    RegexObject regex = RegexObject::Create();
    regex.SetPattern(c.pattern);
    regex.SetMultiline(c.multiline);
    regex.SetGlobal(true);
    regex.Execute(c.subject);
    const std::string replaced = regex.Replace(c.subject, "-");
    EXPECT_EQ(replaced, c.replaced);
    ASSERT_NE(regex.GetMatches(), nullptr);
    EXPECT_EQ(regex.MatchCount(), std::count(replaced.begin(), replaced.end(), '-'));
}

// "CountedPatternSteps" has no (*UTF), so after each empty match it steps one byte: the two-byte
// character gets a dash between its bytes, while CR LF is still stepped as one. With (*LF) only \n
// ends a line, so $ falls between \r and \n. With (*CR) or (*LF), CR and LF are stepped
// separately.
INSTANTIATE_TEST_SUITE_P(
    Table, RegexEmptyMatchStep,
    testing::Values(StepCase{"UtfTwoByteCharacter", "(*UTF)x*", false, "\xC3\xA9", "-\xC3\xA9-"},
                    StepCase{"UtfThreeByteCharacters", "(*UTF)x*", false, "a\xE4\xB8\xADx", "-a-\xE4\xB8\xAD--"},
                    StepCase{"UtfAfterCrLf", "(*UTF)(*CRLF)x*", false, "\r\n\xC3\xA9", "-\r\n-\xC3\xA9-"},
                    StepCase{"DollarMultilineCrLf", "$", true, "a\r\nb", "a-\r\nb-"},
                    StepCase{"DollarMultilineLfOnly", "(*LF)$", true, "a\r\nb", "a\r-\nb-"},
                    StepCase{"DollarMultilineCrOnly", "(*CR)$", true, "a\r\nb", "a-\r\nb-"},
                    StepCase{"EmptyAnyCrLf", "x*", false, "\r\n\r\n", "-\r\n-\r\n-"},
                    StepCase{"EmptyCrLf", "(*CRLF)x*", false, "\r\n\n", "-\r\n-\n-"},
                    StepCase{"EmptyAny", "(*ANY)x*", false, "\r\n\r", "-\r\n-\r-"},
                    StepCase{"EmptyNul", "(*NUL)x*", false, "\r\n", "-\r\n-"},
                    StepCase{"EmptyCr", "(*CR)x*", false, "\r\n", "-\r-\n-"},
                    StepCase{"EmptyLf", "(*LF)x*", false, "\r\n", "-\r-\n-"},
                    StepCase{"CountedPatternSteps", "(?=x*)", false, "\r\n\xC3\xA9", "-\r\n-\xC3-\xA9-"}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// An invalid byte under (*UTF) fails both Execute (null collection) and Replace (empty string),
// the same result as a rejected pattern.
TEST(RegexObject, InvalidUtf8InUtfModeFailsTheSearch) {
    RegexObject regex = RegexObject::Create();
    regex.SetPattern("(*UTF)x*");
    regex.SetGlobal(true);
    regex.Execute("a\xFF");
    EXPECT_EQ(regex.GetMatches(), nullptr);
    EXPECT_EQ(regex.Replace("a\xFF", "-"), "");
}

// Appends only whole copies of unit that fit within size, never a partial one. For example, a
// 21-byte unit with size 4600 gives 219 copies, 4599 bytes.
std::string Repeat(const std::string& unit, std::size_t size) {
    std::string text;
    while (text.size() + unit.size() <= size) text += unit;
    return text;
}

// Searches that would run for minutes, or take gigabytes, without a bound on
// the whole search. Each must fail as a limit hit does.
struct RunawayCase {
    const char* name;
    std::string pattern;
    std::string subject;
};

void PrintTo(const RunawayCase& c, std::ostream* os) { *os << c.name; }

class RegexWorkBound : public testing::TestWithParam<RunawayCase> {};

// The short "ac" search must succeed first. That shows the pattern compiles, so the null result
// that follows comes from the large subject. Replace on that subject must fail as well.
TEST_P(RegexWorkBound, RunawaySearchFails) {
    const RunawayCase& c = GetParam();
    RegexObject regex = RegexObject::Create();
    regex.SetGlobal(true);
    regex.SetPattern(c.pattern);
    regex.Execute("ac");
    ASSERT_NE(regex.GetMatches(), nullptr);
    regex.Execute(c.subject);
    EXPECT_EQ(regex.GetMatches(), nullptr);
    EXPECT_EQ(regex.MatchCount(), 0);
    EXPECT_EQ(regex.Replace(c.subject, "-"), "");
}

// The (*NO_JIT) rows force PCRE2's interpreter, so the bound is checked on that path as well as
// the default one.
INSTANTIATE_TEST_SUITE_P(
    Table, RegexWorkBound,
    testing::Values(RunawayCase{"NestedRepeat", "(a+)+[bc]$", Repeat(std::string(20, 'a') + "!", 4600)},
                    RunawayCase{"PossessiveGroup", "(?:a|b)*+c", std::string(700'000, 'a')},
                    RunawayCase{"InterpreterMemory", "(*NO_JIT)(a|b)*c", Repeat("ab", 5'000'000)},
                    RunawayCase{"RepeatBeforeAClass", "(?:x|y)?a+[bc]", std::string(100'000, 'a')},
                    RunawayCase{"LookaheadInInterpreter", "(*NO_JIT)(?=.*\\d)[xy]", std::string(100'000, 'a') + "1"}),
    [](const testing::TestParamInfo<RunawayCase>& info) { return info.param.name; });

// A long search that does end in a match is not cut off. The one match spans all 100,001 bytes,
// and Replace swaps the whole subject for a single "-".
TEST(RegexObject, ALongMatchPastTheUncountedLimitStillSucceeds) {
    const std::string subject = std::string(100'000, 'a') + "c";
    RegexObject regex = RegexObject::Create();
    regex.SetPattern("(?:a|b)*c");
    regex.SetGlobal(true);
    regex.Execute(subject);
    ASSERT_EQ(regex.MatchCount(), 1);
    EXPECT_EQ(regex.MatchText(0).size(), subject.size());
    EXPECT_EQ(regex.Replace(subject, "-"), "-");
}

struct ReplaceCase {
    const char* name;
    std::string pattern;
    bool global;
    std::string subject;
    std::string replacement;
    std::string expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class RegexReplace : public testing::TestWithParam<ReplaceCase> {};

// Execute runs on "12345" first, and its collection is taken. After Replace, GetMatches returns
// the same pointer, so Replace leaves the last search's results untouched; the global flag alone
// picks the first match or every match.
TEST_P(RegexReplace, ReplacesFirstOrEveryMatch) {
    const ReplaceCase& c = GetParam();
    RegexObject regex = RegexObject::Create();
    regex.SetPattern(c.pattern);
    regex.SetGlobal(c.global);
    regex.Execute("12345");
    const auto before = regex.GetMatches();
    EXPECT_EQ(regex.Replace(c.subject, c.replacement), c.expected);
    EXPECT_EQ(regex.GetMatches(), before);
}

// $1 and $2 insert groups, $& inserts the whole match, and $$ inserts one dollar sign. A $ before
// a space, $9 with no ninth group, and a trailing $ are copied as they stand. An unset group
// inserts nothing. 100 a's, each becoming ten b's, give a 1000-byte result.
INSTANTIATE_TEST_SUITE_P(
    Table, RegexReplace,
    testing::Values(ReplaceCase{"FirstOnly", kNumbers, false, "a 12345 b 67890", "#", "a # b 67890"},
                    ReplaceCase{"Every", kNumbers, true, "a 12345 b 67890", "#", "a # b #"},
                    ReplaceCase{"NoMatchKeepsSubject", kNumbers, true, "none", "#", "none"},
                    ReplaceCase{"GroupReference", "(\\w+)@(\\w+)", true, "me@host", "$2 at $1", "host at me"},
                    ReplaceCase{"WholeMatchAndDollar", "\\d+", true, "a1b22", "[$&$$]", "a[1$]b[22$]"},
                    ReplaceCase{"StrayDollarsAreText", "x", true, "x", "US$ $9 $", "US$ $9 $"},
                    ReplaceCase{"UnsetGroupIsEmpty", "(a)|(b)", true, "ab", "<$2>", "<><b>"},
                    ReplaceCase{"EmptyReplacement", "\\s", true, "a b c", "", "abc"},
                    ReplaceCase{"GrowsPastTheFirstGuess", "a", true, std::string(100, 'a'), "bbbbbbbbbb",
                                std::string(1000, 'b')}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace morvane
