#include "app/glob_pattern.h"

#include <algorithm>
#include <cstddef>

namespace morvane {

namespace {

// A byte that starts no valid UTF-8 character stands for itself, as a code point no
// valid character has, so that it matches only the same byte.
constexpr char32_t kStrayByte = 0xDC00;

// The length of the UTF-8 sequence that `lead` starts; 0 when it starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead < 0xE0) return 2;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xF0 && lead < 0xF5) return 4;
    return 0;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = SequenceLength(lead);
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are not characters either.
        valid = valid && !(length == 3 && (c < 0x800 || (c >= 0xD800 && c < 0xE000))) &&
                !(length == 4 && (c < 0x10000 || c > 0x10FFFF));
        if (valid) {
            characters.push_back(c);
            i += length;
        } else {
            characters.push_back(kStrayByte + lead);
            ++i;
        }
    }
    return characters;
}

}  // namespace

GlobPattern::GlobPattern(std::string_view pattern) {
    const std::u32string p = DecodeUtf8(pattern);
    for (std::size_t i = 0; i < p.size(); ++i) {
        Token token;
        if (p[i] == U'*') {
            token.kind = Token::Kind::AnyRun;
        } else if (p[i] == U'?') {
            token.kind = Token::Kind::AnyOne;
        } else if (p[i] == U'[') {
            // A ] right after [ or [! belongs to the set; a [ that is never closed is itself.
            std::size_t j = i + 1;
            const bool negated = j < p.size() && (p[j] == U'!' || p[j] == U'^');
            if (negated) ++j;
            const std::size_t setStart = j;
            if (j < p.size() && p[j] == U']') ++j;
            while (j < p.size() && p[j] != U']') ++j;
            if (j < p.size()) {
                token.kind = Token::Kind::Set;
                token.negated = negated;
                for (std::size_t k = setStart; k < j; ++k) {
                    if (k + 2 < j && p[k + 1] == U'-') {
                        token.ranges.push_back({p[k], p[k + 2]});
                        k += 2;
                    } else {
                        token.ranges.push_back({p[k], p[k]});
                    }
                }
                i = j;
            } else {
                token.character = p[i];
            }
        } else {
            token.character = p[i];
        }
        // Stars in a row match what one star matches.
        if (token.kind == Token::Kind::AnyRun && !tokens_.empty() && tokens_.back().kind == Token::Kind::AnyRun) {
            continue;
        }
        tokens_.push_back(std::move(token));
    }
}

bool GlobPattern::Token::MatchesOne(char32_t c) const {
    switch (kind) {
        case Kind::Character:
            return c == character;
        case Kind::AnyOne:
            return true;
        case Kind::Set:
            return negated != std::any_of(ranges.begin(), ranges.end(),
                                          [c](const Range& r) { return r.first <= c && c <= r.last; });
        case Kind::AnyRun:
            break;
    }
    return false;
}

bool GlobPattern::Matches(std::string_view name) const {
    const std::u32string text = DecodeUtf8(name);
    // Only the last star ever needs to take more: when an earlier one took more, the
    // later ones could have taken the same characters instead.
    std::size_t t = 0, n = 0;
    std::size_t starToken = tokens_.size(), starText = 0;
    while (n < text.size()) {
        if (t < tokens_.size() && tokens_[t].kind == Token::Kind::AnyRun) {
            starToken = t++;
            starText = n;
        } else if (t < tokens_.size() && tokens_[t].MatchesOne(text[n])) {
            ++t;
            ++n;
        } else if (starToken < tokens_.size()) {
            t = starToken + 1;
            n = ++starText;
        } else {
            return false;
        }
    }
    while (t < tokens_.size() && tokens_[t].kind == Token::Kind::AnyRun) ++t;
    return t == tokens_.size();
}

}  // namespace morvane
