#pragma once
// The numbers of a text written straight out as lines, in one pass: where a search
// hands back places to copy from afterwards, a chunk of a dense input would be read
// twice and its places stored and loaded once each, which cost a worker most of its
// time. The digits of four-byte characters are left out in the same pass, without
// changing the text.

#include <cstddef>

namespace morvane {

// Bytes that `WriteNumberLines` may read past the text's end and write past its
// output's: a short number is copied as one word of this size.
constexpr std::size_t kNumberLineSlack = 16;

struct NumberLines {
    std::size_t textSize = 0;  // the text's bytes before its first zero byte, or all of them
    std::size_t outSize = 0;   // the bytes written
};

// Writes each number of `text` followed by CR LF to `out`. `before` holds the input's
// three bytes before the text, for the characters they begin. The text ends at its
// first zero byte, found in the same pass (a separate one would read every chunk
// again): nothing after it is looked at. A run of digits reaching the text's end ends
// there. `out` must hold 7/6 of `size` plus 2 bytes, and the slack.
NumberLines WriteNumberLines(const char* text, std::size_t size, const unsigned char (&before)[3], char* out);

}  // namespace morvane
