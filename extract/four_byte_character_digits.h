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

namespace morvane {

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
