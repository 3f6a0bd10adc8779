#pragma once
// Which of 64 bytes lie in a range, as the bits of one word: the scanners read text
// 64 bytes at a time and find what they look for with bit operations on these words.

#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace morvane {

constexpr std::size_t kMaskedBytes = 64;

// Bit i is set when byte i of the 64 at `p` is in [low, low + count).
#ifdef __SSE2__
inline std::uint64_t ByteRangeMask(const unsigned char* p, unsigned char low, unsigned char count) {
    // The range test becomes one signed comparison once the range is shifted to the
    // bottom of the signed bytes.
    const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - low));
    const __m128i bound = _mm_set1_epi8(static_cast<char>(-128 + count));
    const auto lane = [&](int i) -> std::uint64_t {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const __m128i in = _mm_cmplt_epi8(_mm_add_epi8(bytes, shift), bound);
        return static_cast<std::uint32_t>(_mm_movemask_epi8(in)) & 0xFFFFu;
    };
    return lane(0) | lane(1) << 16 | lane(2) << 32 | lane(3) << 48;
}
#else
inline std::uint64_t ByteRangeMask(const unsigned char* p, unsigned char low, unsigned char count) {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < kMaskedBytes; ++i) {
        mask |= std::uint64_t{static_cast<unsigned char>(p[i] - low) < count} << i;
    }
    return mask;
}
#endif

inline std::uint64_t DigitMask(const unsigned char* p) { return ByteRangeMask(p, '0', 10); }

}  // namespace morvane
