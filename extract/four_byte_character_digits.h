#pragma once
// GB18030 writes the characters GBK lacks (emoji, rare Chinese characters) in four
// bytes, [81-FE][30-39][81-FE][30-39], the last of which is an ASCII digit's byte.
// Taken as a digit, it would run into a number written right after the character
// ("😀123456" would give 6123456). Such a byte is therefore hidden from the search.
// The pattern never occurs in UTF-8 or GBK, where a byte from 0x81 up is never
// followed by a digit and then by another such byte, so their numbers stay the same.
// (The second byte is a digit too, but it stands between two bytes that are no
// digits and can never be part of a number.)

#include <cstddef>
#include <cstdint>

#include "regex/byte_range_mask.h"

namespace morvane {

inline bool IsFourByteLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
inline bool IsAsciiDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

// Whether these four bytes, as they were, are a four-byte character.
inline bool IsFourByteCharacter(unsigned char first, unsigned char second, unsigned char third, unsigned char fourth) {
    return IsFourByteLead(first) && IsAsciiDigit(second) && IsFourByteLead(third) && IsAsciiDigit(fourth);
}

// The input's byte `back` bytes (0 to 3) before `at` in a text that began after the
// three bytes `before`, as it was.
inline unsigned char ByteBefore(const unsigned char (&before)[3], const char* text, std::size_t at, std::size_t back) {
    return back <= at ? static_cast<unsigned char>(text[at - back]) : before[3 - (back - at)];
}

// The input's three bytes before `at` in such a text, for a text that goes on from there.
inline void KeepBefore(const unsigned char (&before)[3], const char* text, std::size_t at, unsigned char (&kept)[3]) {
    for (std::size_t k = 0; k < 3; ++k) kept[k] = ByteBefore(before, text, at, 3 - k);
}

// The same judgement 64 bytes at a time, as a mask, for a scan that reads its text in
// such words and leaves it as it is.
class FourByteCharacterEnds {
public:
    // For a text that starts after these three bytes of the input, as they were.
    explicit FourByteCharacterEnds(const unsigned char (&before)[3]) {
        for (std::size_t k = 0; k < 3; ++k) {
            previousDigits_ |= std::uint64_t{IsAsciiDigit(before[k])} << (61 + k);
            previousLeads_ |= std::uint64_t{IsFourByteLead(before[k])} << (61 + k);
        }
    }

    // Goes past 64 bytes of the text without a digit: none ends a character, and of
    // their leads only the last can matter, to a digit two bytes after it.
    void SkipWithoutDigits(const unsigned char* bytes) {
        previousDigits_ = 0;
        previousLeads_ = std::uint64_t{IsFourByteLead(bytes[kMaskedBytes - 1])} << (kMaskedBytes - 1);
    }

    // Of the 64 bytes at `bytes`, the next of the text, whose digits are `digits`: the
    // digits that end a four-byte character. Bytes past the text's end must be zeros.
    std::uint64_t Next(const unsigned char* bytes, std::uint64_t digits) {
        // Bit i: byte i is a digit, byte i-1 a lead, i-2 a digit and i-3 a lead again.
        // Most text has no two digits one byte apart; there the leads are not wanted.
        std::uint64_t ends = digits & (digits << 2 | previousDigits_ >> 62);
        std::uint64_t leads = 0;
        if (ends != 0) {
            leads = ByteRangeMask(bytes, 0x81, 0xFE - 0x81 + 1);
            ends &= (leads << 1 | previousLeads_ >> 63) & (leads << 3 | previousLeads_ >> 61);
        } else {
            // Only the last three count, for the next word: the last lane of 16 will do.
            leads = ByteRangeMask16(bytes + kMaskedBytes - 16, 0x81, 0xFE - 0x81 + 1) << (kMaskedBytes - 16);
        }
        previousDigits_ = digits;
        previousLeads_ = leads;
        return ends;
    }

private:
    // Of the word before, only the top three bits count: the three bytes before.
    std::uint64_t previousDigits_ = 0;
    std::uint64_t previousLeads_ = 0;
};

class FourByteCharacterDigits {
public:
    FourByteCharacterDigits() = default;
    // For a text that starts after these three bytes of the input, as they were: a
    // text searched apart from the bytes before it still hides what they begin.
    explicit FourByteCharacterDigits(const unsigned char (&before)[3]) {
        for (std::size_t k = 0; k < 3; ++k) before_[k] = before[k];
    }

    // Overwrites, in place, every digit of `text` that ends a four-byte character with
    // a byte that is no digit. Each call's text continues the text of the call before,
    // so a character split between two blocks is still found.
    void Hide(char* text, std::size_t size);

private:
    // The last three bytes seen, as they were before anything was hidden; zeros,
    // which begin no character, at the start.
    unsigned char before_[3] = {};
};

}  // namespace morvane
