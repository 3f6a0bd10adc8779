#pragma once
// A file-name pattern as shells write them: * any run of characters, ? any one
// character, [abc] or [a-z] one character of a set, [!a-z] or [^a-z] one not in it.
// Characters are UTF-8 ones, so ? stands for one 中 as well as for one a; a byte that
// is not UTF-8 is a character of its own. Case counts, and there is no escape
// character: [*] stands for a star itself. Written here because fnmatch is POSIX only.

#include <string>
#include <string_view>
#include <vector>

namespace morvane {

class GlobPattern {
public:
    explicit GlobPattern(std::string_view pattern);
    bool Matches(std::string_view name) const;

private:
    struct Range {
        char32_t first;
        char32_t last;
    };
    struct Token {
        enum class Kind { Character, AnyOne, AnyRun, Set } kind = Kind::Character;
        char32_t character = 0;
        bool negated = false;
        std::vector<Range> ranges;

        bool MatchesOne(char32_t c) const;
    };

    std::vector<Token> tokens_;
};

}  // namespace morvane
