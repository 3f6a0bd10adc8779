#include "extract/text_encoding.h"

#include <algorithm>

namespace morvane {

namespace {

// Fewer units than this are too few to tell UTF-16 from bytes that happen to look so.
constexpr std::size_t kFewestUnmarkedUnits = 4;

// True when, over the sample, exactly the bytes at the positions of the given parity
// are zero: UTF-16 of the ASCII range, with its zero high bytes first (1) or last (0).
// An ordinary text never has a zero byte at every other position; one with a zero
// byte anywhere else is not UTF-16 of this kind either, and ends at that byte.
bool ZeroAtEveryOther(std::string_view sample, std::size_t zeroParity) {
    for (std::size_t i = 0; i < sample.size(); ++i) {
        if ((sample[i] == '\0') != (i % 2 == zeroParity)) return false;
    }
    return true;
}

}  // namespace

DetectedEncoding DetectEncoding(std::string_view start) {
    // UTF-32's little-endian mark begins with UTF-16's, so it is looked for first.
    if (start.starts_with(std::string_view("\xFF\xFE\0\0", 4))) return {TextEncoding::Utf32LittleEndian, 4};
    if (start.starts_with(std::string_view("\0\0\xFE\xFF", 4))) return {TextEncoding::Utf32BigEndian, 4};
    if (start.starts_with("\xFF\xFE")) return {TextEncoding::Utf16LittleEndian, 2};
    if (start.starts_with("\xFE\xFF")) return {TextEncoding::Utf16BigEndian, 2};

    const std::string_view sample = start.substr(0, std::min(start.size(), kEncodingSampleSize));
    if (sample.size() < 2 * kFewestUnmarkedUnits) return {};
    if (ZeroAtEveryOther(sample, 1)) return {TextEncoding::Utf16LittleEndian, 0};
    if (ZeroAtEveryOther(sample, 0)) return {TextEncoding::Utf16BigEndian, 0};
    return {};
}

}  // namespace morvane
