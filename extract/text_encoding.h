#pragma once
// How an input's bytes are to be taken as text, told from its first bytes: a UTF-16
// or UTF-32 byte-order mark, or UTF-16 without one that some exporters write, plain
// to see in text of the ASCII range as a zero byte at every other position. Anything
// else is taken as it is: bytes in the user's code page, ending at the first zero.

#include <cstddef>
#include <string_view>

namespace morvane {

enum class TextEncoding { Bytes, Utf16LittleEndian, Utf16BigEndian, Utf32LittleEndian, Utf32BigEndian };

struct DetectedEncoding {
    TextEncoding encoding = TextEncoding::Bytes;
    std::size_t markSize = 0;  // the byte-order mark's bytes, which are not part of the text
};

// How many of the input's first bytes the detection wants to see.
inline constexpr std::size_t kEncodingSampleSize = 256;

// `start` is the input's beginning: kEncodingSampleSize bytes or more, or the whole
// input when it is shorter.
DetectedEncoding DetectEncoding(std::string_view start);

}  // namespace morvane
