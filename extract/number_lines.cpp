#include "extract/number_lines.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "extract/four_byte_character_digits.h"
#include "regex/byte_range_mask.h"

namespace morvane {

namespace {

constexpr std::size_t kShortestNumber = 5;
constexpr char kLineEnd[] = {'\r', '\n'};

// Bit i: byte i and the four before it are number digits, the previous word's counted.
inline std::uint64_t FifthInARow(std::uint64_t number, std::uint64_t previous) {
    static_assert(kShortestNumber == 5);
    return number & (number << 1 | previous >> 63) & (number << 2 | previous >> 62) & (number << 3 | previous >> 61) &
           (number << 4 | previous >> 60);
}

// Every digit of a number five digits long or longer, given where each fifth digit is.
inline std::uint64_t InLongNumbers(std::uint64_t fifth) {
    return fifth | fifth >> 1 | fifth >> 2 | fifth >> 3 | fifth >> 4;
}

}  // namespace

NumberLines WriteNumberLines(const char* text, std::size_t size, const unsigned char (&before)[3], char* out) {
    char* const begin = out;
    const auto put = [&](std::size_t start, std::size_t end) {
        const std::size_t length = end - start;
        // Most numbers are copied as one word, which may run past them in both buffers:
        // copying ten bytes and then two by their exact lengths cost a tenth of the time.
        if (length <= kNumberLineSlack) {
            std::memcpy(out, text + start, kNumberLineSlack);
        } else {
            std::memcpy(out, text + start, length);
        }
        std::memcpy(out + length, kLineEnd, sizeof kLineEnd);
        out += length + sizeof kLineEnd;
    };

    // The state between words, in locals: stores through `out` may alias anything a
    // pointer reaches, and would have it written back and read again for every number.
    std::uint64_t previousDigits = 0;
    std::uint64_t previousNumber = 0;  // the previous word's digits that belong to a number
    bool leadingZero = false;          // the previous word ended in a run's leading zeros
    bool open = false;                 // a number reaches the end of the bytes seen so far
    std::size_t runStart = 0;
    std::size_t trailingStart = 0;  // where the number at the end of the last word began

    FourByteCharacterEnds characterEnds(before);

    // Inlined, so that the state stays in registers.
    const auto word = [&](const unsigned char* bytes, std::size_t base) __attribute__((always_inline)) {
        // Most words of most text hold no number and end in no digit: the next word
        // starts afresh, and nothing else need be worked out. Sparse text has no digit
        // at all in most words.
        const auto afresh = [&] {
            previousDigits = previousNumber = 0;
            leadingZero = false;
        };
        const std::uint64_t raw = DigitMask(bytes);
        if (raw == 0 && !open) {
            characterEnds.SkipWithoutDigits(bytes);
            afresh();
            return;
        }
        const std::uint64_t digits = raw & ~characterEnds.Next(bytes, raw);
        if (!open && (digits >> 63) == 0 && FifthInARow(digits, previousDigits) == 0) {
            afresh();
            return;
        }
        // A number is a run of digits without its leading zeros. Adding the bit of
        // each run's first zero to the zeros carries through exactly the zeros that
        // follow it, so the sum's changed bits are the leading zeros (and one more).
        const std::uint64_t zeros = ByteRangeMask(bytes, '0', 1) & digits;
        const std::uint64_t runStarts = digits & ~(digits << 1 | previousDigits >> 63);
        const std::uint64_t firstZeros = (runStarts | std::uint64_t{leadingZero}) & zeros;
        const std::uint64_t leading = ((zeros + firstZeros) ^ zeros) & zeros;
        const std::uint64_t number = digits & ~leading;
        // Shorter runs (dates, times, numbers of four digits) drop out here, all at once.
        const std::uint64_t inLong = InLongNumbers(FifthInARow(number, previousNumber));

        // A number that began in the previous word while it still looked short.
        if (!open && (previousNumber >> 63) && (inLong & 1)) {
            runStart = trailingStart;
            open = true;
        }
        // Where the number at the word's end began, unless it began before the word.
        if ((number >> 63) && ~number != 0) trailingStart = base + kMaskedBytes - std::countl_one(number);
        previousDigits = digits;
        previousNumber = number;
        leadingZero = (leading >> 63) != 0;

        const std::uint64_t after = inLong << 1 | std::uint64_t{open};  // bit i: byte i-1 is in a number
        std::uint64_t starts = inLong & ~after;
        std::uint64_t ends = ~inLong & after;
        if (open) {
            if (ends == 0) return;
            put(runStart, base + std::countr_zero(ends));
            ends &= ends - 1;
            open = false;
        }
        for (; starts != 0; starts &= starts - 1) {
            const std::size_t start = base + std::countr_zero(starts);
            if (ends == 0) {
                runStart = start;
                open = true;
                return;
            }
            put(start, base + std::countr_zero(ends));
            ends &= ends - 1;
        }
    };

    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t pos = 0;
    for (; pos + kMaskedBytes <= size; pos += kMaskedBytes) {
        if (HasZeroByte(bytes + pos)) {
            size = pos + static_cast<std::size_t>(std::countr_zero(ByteRangeMask(bytes + pos, 0, 1)));
            break;
        }
        word(bytes + pos, pos);
    }
    if (pos < size) {
        if (const void* zero = std::memchr(bytes + pos, 0, size - pos)) {
            size = static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - bytes);
        }
    }
    if (pos < size || open) {
        // The zeros after the text are no digits: a run open at its end ends there.
        unsigned char tail[kMaskedBytes] = {};
        std::memcpy(tail, bytes + pos, size - pos);
        word(tail, pos);
    }
    return {size, static_cast<std::size_t>(out - begin)};
}

}  // namespace morvane
