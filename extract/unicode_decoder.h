#pragma once
// Turns UTF-16 or UTF-32 into UTF-8 piece by piece, so a file saved as "Unicode" by
// a Windows editor can be searched like any other text. The pieces may split a code
// unit or a surrogate pair anywhere; the decoder carries the unfinished part to the
// next piece.

#include <cstddef>

#include "extract/text_encoding.h"

namespace morvane {

class UnicodeDecoder {
public:
    // One of the UTF-16 and UTF-32 encodings, not Bytes.
    explicit UnicodeDecoder(TextEncoding encoding);

    // The most bytes that Decode of `size` input bytes, followed by Finish, can write:
    // 3 per UTF-16 unit (4 per UTF-32 unit, which is twice as long), one more unit
    // completed from the piece before, and a lone surrogate left from it.
    static constexpr std::size_t MaxOutput(std::size_t size) { return (size + 3) / 2 * 3 + 6; }

    // Decodes `size` bytes into `out` and returns the number of bytes written. Stops
    // at U+0000, which ends the text: Ended() tells. A lone surrogate, or a UTF-32
    // unit that is no character, becomes U+FFFD.
    std::size_t Decode(const char* data, std::size_t size, char* out);
    // After the last piece: a surrogate left waiting for its partner, as U+FFFD.
    std::size_t Finish(char* out);

    bool Ended() const { return ended_; }

private:
    char32_t Unit(const unsigned char* bytes) const;
    // Writes what one code unit stands for; returns the bytes written.
    std::size_t Take(char32_t unit, char* out);

    std::size_t unitSize_;
    bool bigEndian_;
    bool ended_ = false;
    unsigned char partial_[4] = {};  // the first bytes of a unit the last piece cut off
    std::size_t partialSize_ = 0;
    char16_t highSurrogate_ = 0;  // 0 when none is waiting for its partner
};

}  // namespace morvane
