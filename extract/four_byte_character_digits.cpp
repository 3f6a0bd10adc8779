#include "extract/four_byte_character_digits.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "regex/byte_range_mask.h"

namespace morvane {

namespace {

constexpr std::size_t kChunk = kMaskedBytes;

bool IsLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

std::uint64_t Leads(const unsigned char* p) { return ByteRangeMask(p, 0x81, 0xFE - 0x81 + 1); }

}  // namespace

void FourByteCharacterDigits::Hide(char* text, std::size_t size) {
    auto* bytes = reinterpret_cast<unsigned char*>(text);
    // Of the chunk before, only the top three bytes count: those before the text.
    std::uint64_t previousDigits = 0, previousLeads = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        previousDigits |= std::uint64_t{static_cast<unsigned char>(before_[k] - '0') < 10} << (61 + k);
        previousLeads |= std::uint64_t{IsLead(before_[k])} << (61 + k);
    }

    // Kept before anything is hidden: the next text's characters begin in them.
    unsigned char nextBefore[3];
    for (std::size_t k = 0; k < 3; ++k) {
        nextBefore[k] = size >= 3 - k ? bytes[size - 3 + k] : before_[k + size];
    }

    for (std::size_t base = 0; base < size; base += kChunk) {
        const unsigned char* chunk = bytes + base;
        unsigned char tail[kChunk] = {};  // the zeros after the text are neither digits nor leads
        if (size - base < kChunk) chunk = static_cast<const unsigned char*>(std::memcpy(tail, chunk, size - base));
        const std::uint64_t digits = DigitMask(chunk);
        // Bit i: byte i is a digit, byte i-1 a lead, i-2 a digit and i-3 a lead again.
        // Most text has no two digits one byte apart; there the leads are not wanted.
        std::uint64_t ends = digits & (digits << 2 | previousDigits >> 62);
        std::uint64_t leads;
        if (ends != 0) {
            leads = Leads(chunk);
            ends &= (leads << 1 | previousLeads >> 63) & (leads << 3 | previousLeads >> 61);
        } else {
            leads = 0;
            for (std::size_t k = kChunk - 3; k < kChunk; ++k) leads |= std::uint64_t{IsLead(chunk[k])} << k;
        }
        // Judged by the bytes as they were, so that hiding one digit never changes
        // how the next three bytes are judged.
        previousDigits = digits;
        previousLeads = leads;
        for (; ends != 0; ends &= ends - 1) bytes[base + static_cast<std::size_t>(std::countr_zero(ends))] |= 0x80;
    }
    std::memcpy(before_, nextBefore, 3);
}

}  // namespace morvane
