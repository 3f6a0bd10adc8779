#include "extract/four_byte_character_digits.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "regex/byte_range_mask.h"

namespace morvane {

void FourByteCharacterDigits::Hide(char* text, std::size_t size) {
    auto* bytes = reinterpret_cast<unsigned char*>(text);
    FourByteCharacterEnds characterEnds(before_);
    // Kept before anything is hidden: the next text's characters begin in them.
    unsigned char nextBefore[3];
    KeepBefore(before_, text, size, nextBefore);
    for (std::size_t base = 0; base < size; base += kMaskedBytes) {
        const unsigned char* word = bytes + base;
        unsigned char tail[kMaskedBytes] = {};  // the zeros after the text are neither digits nor leads
        if (size - base < kMaskedBytes) word = static_cast<const unsigned char*>(std::memcpy(tail, word, size - base));
        // Judged by the bytes as they were, so that hiding one digit never changes
        // how the next three bytes are judged.
        std::uint64_t ends = characterEnds.Next(word, DigitMask(word));
        for (; ends != 0; ends &= ends - 1) bytes[base + static_cast<std::size_t>(std::countr_zero(ends))] |= 0x80;
    }
    std::memcpy(before_, nextBefore, 3);
}

}  // namespace morvane
