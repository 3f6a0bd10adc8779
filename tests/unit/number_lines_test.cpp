#include "extract/number_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/plain_extraction.h"

namespace morvane {
namespace {

std::string Lines(const std::string& text, const unsigned char (&before)[3] = {}) {
    // The slack past the text holds digits, which must never be taken for its own.
    std::string padded = text + std::string(kNumberLineSlack, '7');
    std::vector<char> out(text.size() + text.size() / 6 + 2 + kNumberLineSlack);
    return std::string(out.data(), WriteNumberLines(padded.data(), text.size(), before, out.data()).outSize);
}

// The text is read 64 bytes at a time: runs, their zeros and their fifth digit meet
// that edge at every place.
TEST(NumberLines, FindsNumbersAcrossTheWordEdges) {
    for (std::size_t at = 55; at <= 70; ++at) {
        const std::string x(at, 'x');
        const std::string zero(1, '\0');
        const std::vector<std::pair<std::string, std::string>> cases = {
            {x + "12345", "12345\r\n"},
            {x + "1234", ""},
            {x + "0000012345x", "12345\r\n"},
            {x + "00001234x", ""},
            {x + "1000000000000000000000000000000000000000000000000000000000000000000000009",
             "1000000000000000000000000000000000000000000000000000000000000000000000009\r\n"},
            {x + "12345678901234567 99999", "12345678901234567\r\n99999\r\n"},
            {x + "1234 56789 0 00000", "56789\r\n"},
            {std::string(at, '0') + "12345", "12345\r\n"},
            {std::string(at, '9'), std::string(at, '9') + "\r\n"},
            // The text ends at a zero byte, wherever it falls: a number ends there,
            // and nothing after it counts.
            {x + "12345" + zero + "678901", "12345\r\n"},
            {x + "1234" + zero + "5678901", ""},
            {std::string(at, '1') + zero + "1234567", std::string(at, '1') + "\r\n"},
            {zero + x + "12345", ""},
        };
        for (const auto& [text, expected] : cases) EXPECT_EQ(Lines(text), expected) << text.size() << ": " << text;
    }
}

// Random texts, mostly digits and zeros, some ended by a zero byte, against the plain
// reading.
TEST(NumberLines, MatchesThePlainReadingOnRandomTexts) {
    std::mt19937 random(20261213);
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const std::string alphabets[] = {"0000123456789 x",
                                     "0123456789",
                                     "00000001",
                                     "1x",
                                     "abcdefghij-: \n1",
                                     "\x95\xFC"
                                     "0123456789"};
    for (int round = 0; round < 3000; ++round) {
        const std::string& alphabet = alphabets[pick(std::size(alphabets))];
        std::string text(pick(4) == 0 ? pick(70) : pick(700), ' ');
        for (char& c : text) c = alphabet[pick(alphabet.size())];
        if (!text.empty() && pick(4) == 0) text[pick(text.size())] = '\0';
        ASSERT_EQ(Lines(text), test_support::PlainExtraction(text)) << text;
    }
}

// A digit that ends a four-byte character is none, also when the character began in
// the bytes before the text.
TEST(NumberLines, LeavesOutTheDigitsOfFourByteCharacters) {
    const struct {
        unsigned char before[3];
        std::string text;
        std::string expected;
    } cases[] = {
        {{},
         "\x95\x31\xFC\x32"
         "3456789",
         "3456789\r\n"},
        {{0x95, '1', 0xFC}, "23456789", "3456789\r\n"},
        {{'1', 0x95, '1'},
         "\xFC"
         "23456789",
         "3456789\r\n"},
        {{0x95, '1', 'x'}, "23456789", "23456789\r\n"},
        {{},
         "12345\x95\x31\xFC\x32"
         "0000"
         "6789",
         "12345\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Lines(c.text, c.before), c.expected) << c.text;
}

}  // namespace
}  // namespace morvane
