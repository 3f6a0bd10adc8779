// make bench-regex: RegexObject on searches that would run away without its
// bounds, and on ordinary searches next to bare PCRE2 (JIT, default limits),
// to show what the bounds cost where they are never reached.
//
// Usage: regex_bench [RUNS]   (the best of RUNS timed runs counts, default 5)
//
// Times are the process's CPU time, which other work on a shared machine
// disturbs far less than the clock on the wall.

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "regex/regex_object.h"

namespace {

double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double BestMilliseconds(int runs, const std::function<void()>& run) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const double start = CpuMilliseconds();
        run();
        best = std::min(best, CpuMilliseconds() - start);
    }
    return best;
}

// Searches with RegexObject as a caller would: global, a fresh object each time.
std::int32_t RegexObjectCount(const std::string& pattern, bool multiline, const std::string& subject) {
    morvane::RegexObject regex = morvane::RegexObject::Create();
    regex.SetPattern(pattern);
    regex.SetMultiline(multiline);
    regex.SetGlobal(true);
    regex.Execute(subject);
    return regex.GetMatches() ? regex.MatchCount() : -1;
}

// The same walk over the matches on PCRE2 alone, with the same compile options.
std::int32_t BarePcre2Count(const std::string& pattern, bool multiline, const std::string& subject) {
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    std::uint32_t options = PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF | PCRE2_DOLLAR_ENDONLY;
    if (multiline) options |= PCRE2_MULTILINE;
    pcre2_compile_context* compileContext = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(compileContext, PCRE2_NEWLINE_ANYCRLF);
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                                     &errorOffset, compileContext);
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    const auto* bytes = reinterpret_cast<PCRE2_SPTR>(subject.data());
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    std::int32_t count = 0;
    PCRE2_SIZE start = 0;
    std::uint32_t retry = 0;
    for (;;) {
        const int rc = pcre2_match(code, bytes, subject.size(), start, retry, data, nullptr);
        if (rc == PCRE2_ERROR_NOMATCH) {
            if (retry == 0 || start >= subject.size()) break;
            // As pcre2_substitute steps under the CR LF line ends set above.
            start += subject.compare(start, 2, "\r\n") == 0 ? 2 : 1;
            retry = 0;
            continue;
        }
        if (rc < 0) {
            count = -1;
            break;
        }
        ++count;
        if (ovector[0] == ovector[1]) {
            if (ovector[1] >= subject.size()) break;
            retry = PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED;
        } else {
            retry = 0;
        }
        start = ovector[1];
    }
    pcre2_match_data_free(data);
    pcre2_code_free(code);
    pcre2_compile_context_free(compileContext);
    return count;
}

// About 8 MiB of words, numbers, mail addresses and CR LF line ends.
std::string OrdinaryText() {
    const std::vector<std::string> words = {"the",
                                            "quick",
                                            "brown",
                                            "fox",
                                            "jumps",
                                            "over",
                                            "lazy",
                                            "dog",
                                            "running",
                                            "error",
                                            "me@host.com",
                                            "555-1234",
                                            "QQ",
                                            "12345678",
                                            "\r\n",
                                            "好友",
                                            "\xC3\xA9t\xC3\xA9"};
    std::mt19937 random(1);
    std::string text;
    while (text.size() < (8u << 20)) {
        text += words[random() % words.size()];
        text += ' ';
    }
    return text;
}

std::string Repeat(const std::string& unit, std::size_t size) {
    std::string text;
    while (text.size() + unit.size() <= size) text += unit;
    return text;
}

struct Case {
    const char* label;
    std::string pattern;
    bool multiline;
    const std::string* subject;
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    // The first three run for seconds to minutes, or take gigabytes, without a
    // bound on the whole search; bounded, each must fail (-1) quickly. The
    // last is about the most an uncounted search can do on 5 MB: every start
    // position takes just under its share of steps.
    const std::string nested = Repeat(std::string(20, 'a') + "!", 4600);
    const std::string manyA(700'000, 'a');
    const std::string abs = Repeat("ab", 5'000'000);
    const std::string aRuns = Repeat(std::string(50, 'a') + "x", 5'000'000);
    const std::vector<Case> bounded = {
        {"nested repeat, 4.6 KB", "(a+)+[bc]$", false, &nested},
        {"possessive, 700,000 a", "(?:a|b)*+c", false, &manyA},
        {"interpreter, 5 MB", "(*NO_JIT)(a|b)*c", false, &abs},
        {"uncounted at most, 5 MB", "(?:a|b)*[cd]", false, &aRuns},
    };
    std::printf("Bounded searches (CPU ms, best of %d; matches -1 = the search failed)\n", runs);
    std::printf("  %-26s %-20s %10s %8s\n", "case", "pattern", "ms", "matches");
    for (const Case& c : bounded) {
        std::int32_t count = 0;
        const double ms = BestMilliseconds(runs, [&] { count = RegexObjectCount(c.pattern, c.multiline, *c.subject); });
        std::printf("  %-26s %-20s %10.1f %8d\n", c.label, c.pattern.c_str(), ms, count);
    }

    const std::string text = OrdinaryText();
    const std::vector<Case> ordinary = {
        {"phone numbers", "\\d{3}-\\d{4}", false, &text},
        {"words ending in ing", "\\b[A-Za-z]+ing\\b", false, &text},
        {"lines with error", "^.*error.*$", true, &text},
        {"mail addresses", "(\\w+)@(\\w+)\\.com", false, &text},
        {"white space", "\\s+", false, &text},
        {"lazy fields", "(.*?),(.*?),", false, &text},
        {"UTF-8 letters", "(*UTF)\\x{E9}t\\x{E9}", false, &text},
        {"empty matches", "x*", false, &text},
        {"QQ numbers (scanner)", "([1-9][0-9]{4,})", true, &text},
    };
    std::printf("\nOrdinary searches on %.1f MiB of text (CPU ms, best of %d)\n", text.size() / 1048576.0, runs);
    std::printf("  %-22s %10s %10s %8s %9s\n", "case", "Regex ms", "PCRE2 ms", "ratio", "matches");
    int failures = 0;
    for (const Case& c : ordinary) {
        std::int32_t ours = 0;
        std::int32_t bare = 0;
        const double oursMs = BestMilliseconds(runs, [&] { ours = RegexObjectCount(c.pattern, c.multiline, text); });
        const double bareMs = BestMilliseconds(runs, [&] { bare = BarePcre2Count(c.pattern, c.multiline, text); });
        std::printf("  %-22s %10.1f %10.1f %8.2f %9d%s\n", c.label, oursMs, bareMs, oursMs / bareMs, ours,
                    ours == bare ? "" : "  DIFFERS");
        if (ours != bare) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
