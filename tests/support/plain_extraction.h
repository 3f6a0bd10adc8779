#pragma once
// The whole extraction done the plainest way, to hold the streamed one against: the
// whole input in memory, its encoding told by the rules written out once more, each
// character looked at in turn, each run of ASCII digits judged whole. Slow and
// obviously right; it shares no code with the program.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace morvane::test_support {

// The input's characters up to its end: code points for UTF-16 and UTF-32 (U+FFFD for
// what is no character), bytes otherwise. Stops before the first zero. `decoded` tells
// which.
inline std::vector<std::uint32_t> PlainCharacters(const std::string& input, bool& decoded) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(input[i])); };
    const auto startsWith = [&](const std::string& mark) { return input.compare(0, mark.size(), mark) == 0; };

    std::size_t unit = 1, start = 0;
    bool bigEndian = false;
    if (startsWith(std::string("\xFF\xFE\0\0", 4))) {
        unit = 4, start = 4;
    } else if (startsWith(std::string("\0\0\xFE\xFF", 4))) {
        unit = 4, start = 4, bigEndian = true;
    } else if (startsWith("\xFF\xFE")) {
        unit = 2, start = 2;
    } else if (startsWith("\xFE\xFF")) {
        unit = 2, start = 2, bigEndian = true;
    } else {
        // UTF-16 without a mark: over the first 256 bytes (at least 8), zero bytes
        // exactly at the odd positions (little-endian) or exactly at the even ones.
        const std::size_t sample = input.size() < 256 ? input.size() : 256;
        for (int parity = 1; parity >= 0 && sample >= 8; --parity) {
            bool matches = true;
            for (std::size_t i = 0; i < sample; ++i) {
                if ((input[i] == '\0') != (i % 2 == static_cast<std::size_t>(parity))) matches = false;
            }
            if (matches) {
                unit = 2, bigEndian = parity == 0;
                break;
            }
        }
    }

    decoded = unit > 1;
    std::vector<std::uint32_t> units;
    for (std::size_t i = start; i + unit <= input.size(); i += unit) {
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < unit; ++k) value |= byte(i + k) << (8 * (bigEndian ? unit - 1 - k : k));
        units.push_back(value);
    }
    std::vector<std::uint32_t> characters;
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t c = units[i];
        if (c == 0) break;
        if (unit == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (unit > 1 && ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) {
            c = 0xFFFD;
        }
        characters.push_back(c);
    }
    return characters;
}

// Every number: each maximal run of ASCII digits from its first digit other than 0,
// when five or more remain; one per line, ending in CR LF. In text taken as bytes, a
// digit after a byte from 0x81 to 0xFE, a digit and another such byte is the last
// byte of a GB18030 character, and no digit.
inline std::string PlainExtraction(const std::string& input) {
    bool decoded = false;
    std::vector<std::uint32_t> characters = PlainCharacters(input, decoded);
    characters.push_back(' ');  // ends a run that reaches the end
    const auto isDigit = [&](std::size_t i) { return characters[i] >= '0' && characters[i] <= '9'; };
    const auto isLead = [&](std::size_t i) { return characters[i] >= 0x81 && characters[i] <= 0xFE; };
    std::string list, run;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::uint32_t c = characters[i];
        const bool endsCharacter = !decoded && i >= 3 && isLead(i - 3) && isDigit(i - 2) && isLead(i - 1);
        if (isDigit(i) && !endsCharacter) {
            if (!run.empty() || c != '0') run += static_cast<char>(c);
            continue;
        }
        if (run.size() >= 5) list += run + "\r\n";
        run.clear();
    }
    return list;
}

}  // namespace morvane::test_support
