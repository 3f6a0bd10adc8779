/*
 * Converts UTF-16 or UTF-32 input into UTF-8, one piece at a time. Decode builds code units with
 * Unit and carries a unit split between pieces in partial_. It hands each unit to Take, which
 * pairs surrogates through highSurrogate_ and writes with PutUtf8. Once a zero unit sets ended_,
 * Decode ignores all later input. Finish must follow the last Decode so that a surrogate still
 * waiting comes out.
 */
#include "extract/unicode_decoder.h"

#include <cstring>

namespace morvane {

namespace {

// U+FFFD is written for a lone surrogate and for a unit above U+10FFFF.
constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Writes the 1-to-4-byte UTF-8 form and returns its length: 0xE9 gives 0xC3 0xA9. Take keeps
// surrogates and values above 0x10FFFF away from here.
std::size_t PutUtf8(char32_t codePoint, char* out) {
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    if (codePoint < 0x80) {
        bytes[0] = static_cast<unsigned char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        bytes[0] = static_cast<unsigned char>(0xC0 | (codePoint >> 6));
        bytes[1] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000) {
        bytes[0] = static_cast<unsigned char>(0xE0 | (codePoint >> 12));
        bytes[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    bytes[0] = static_cast<unsigned char>(0xF0 | (codePoint >> 18));
    bytes[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 12) & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
    bytes[3] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
    return 4;
}

}  // namespace

// Units are 4 bytes for the two UTF-32 encodings and 2 for every other value, Bytes included.
UnicodeDecoder::UnicodeDecoder(TextEncoding encoding)
    : unitSize_(encoding == TextEncoding::Utf32LittleEndian || encoding == TextEncoding::Utf32BigEndian ? 4 : 2),
      bigEndian_(encoding == TextEncoding::Utf16BigEndian || encoding == TextEncoding::Utf32BigEndian) {}

// Builds the unit most significant byte first. For little-endian UTF-16 bytes 41 00 it takes index
// 1, then index 0, giving 0x0041.
char32_t UnicodeDecoder::Unit(const unsigned char* bytes) const {
    char32_t unit = 0;
    for (std::size_t i = 0; i < unitSize_; ++i) {
        const std::size_t byte = bigEndian_ ? i : unitSize_ - 1 - i;
        unit = unit << 8 | bytes[byte];
    }
    return unit;
}

std::size_t UnicodeDecoder::Take(char32_t unit, char* out) {
    std::size_t written = 0;
    if (highSurrogate_ != 0) {
        if (IsLowSurrogate(unit)) {
            // Example: D83D then DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            const char32_t codePoint = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
            highSurrogate_ = 0;
            return PutUtf8(codePoint, out);
        }
        // The waiting high surrogate had no partner, so it becomes U+FFFD. The current unit is
        // still decoded below.
        highSurrogate_ = 0;
        written += PutUtf8(kReplacement, out);
    }
    if (unit == 0) {
        ended_ = true;
    } else if (unitSize_ == 2 && IsHighSurrogate(unit)) {
        highSurrogate_ = static_cast<char16_t>(unit);
    } else if (IsSurrogate(unit) || unit > 0x10FFFF) {
        written += PutUtf8(kReplacement, out + written);
    } else {
        written += PutUtf8(unit, out + written);
    }
    return written;
}

std::size_t UnicodeDecoder::Decode(const char* data, std::size_t size, char* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* end = in + size;
    std::size_t written = 0;
    // The unit cut off by the previous piece is completed first, so the output keeps the input's
    // order. A piece too short to finish it is stored and writes nothing.
    if (partialSize_ != 0 && !ended_) {
        const std::size_t missing = unitSize_ - partialSize_;
        if (size < missing) {
            std::memcpy(partial_ + partialSize_, in, size);
            partialSize_ += size;
            return 0;
        }
        std::memcpy(partial_ + partialSize_, in, missing);
        in += missing;
        partialSize_ = 0;
        written += Take(Unit(partial_), out);
    }
    while (!ended_ && static_cast<std::size_t>(end - in) >= unitSize_) {
        written += Take(Unit(in), out + written);
        in += unitSize_;
    }
    // At most unitSize_ - 1 bytes are left here; they begin the unit of the next call.
    if (!ended_ && in != end) {
        partialSize_ = static_cast<std::size_t>(end - in);
        std::memcpy(partial_, in, partialSize_);
    }
    return written;
}

std::size_t UnicodeDecoder::Finish(char* out) {
    // A unit cut short by the end of the input is no character: nothing to show for it.
    partialSize_ = 0;
    // Only a high surrogate still waiting produces output here.
    if (highSurrogate_ == 0) return 0;
    highSurrogate_ = 0;
    return PutUtf8(kReplacement, out);
}

}  // namespace morvane
