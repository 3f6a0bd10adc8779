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

// Bit i is set when byte i of the 16 at `p` is in [low, low + count).
#ifdef __SSE2__
inline std::uint64_t ByteRangeMask16(const unsigned char* p, unsigned char low, unsigned char count) {
    // The range test becomes one signed comparison once the range is shifted to the
    // bottom of the signed bytes.
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i shifted = _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - low)));
    const __m128i in = _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(-128 + count)));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(in)) & 0xFFFFu;
}
#else
inline std::uint64_t ByteRangeMask16(const unsigned char* p, unsigned char low, unsigned char count) {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < 16; ++i) mask |= std::uint64_t{static_cast<unsigned char>(p[i] - low) < count} << i;
    return mask;
}
#endif

// Bit i is set when byte i of the 64 at `p` is in [low, low + count).
inline std::uint64_t ByteRangeMask(const unsigned char* p, unsigned char low, unsigned char count) {
    return ByteRangeMask16(p, low, count) | ByteRangeMask16(p + 16, low, count) << 16 |
           ByteRangeMask16(p + 32, low, count) << 32 | ByteRangeMask16(p + 48, low, count) << 48;
}

inline std::uint64_t DigitMask(const unsigned char* p) { return ByteRangeMask(p, '0', 10); }

// Whether any of the 64 bytes at `p` is zero: cheaper than its mask, for text where
// a zero byte is the rare exception.
#ifdef __SSE2__
inline bool HasZeroByte(const unsigned char* p) {
    const auto load = [&](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)); };
    const __m128i least = _mm_min_epu8(_mm_min_epu8(load(0), load(16)), _mm_min_epu8(load(32), load(48)));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(least, _mm_setzero_si128())) != 0;
}
#else
inline bool HasZeroByte(const unsigned char* p) { return ByteRangeMask(p, 0, 1) != 0; }
#endif

}  // namespace morvane
