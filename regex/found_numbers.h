#pragma once
// The numbers one search of "([1-9][0-9]{4,})" found, in a copy of their own. A match
// is its own one group, so only the numbers need keeping: where they are dense, the
// stretch of the subject from the first to the last is copied at once, which is
// cheapest there; where they are sparse, each number is copied alone, so that a text
// with few numbers costs next to nothing to copy.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

template <typename Offset>
struct FoundNumbers {
    std::string text;
    std::vector<Offset> startsAndLengths;  // per number, its start and its length: in the subject, then in text

    std::size_t Count() const { return startsAndLengths.size() / 2; }
    std::string_view Number(std::size_t i) const {
        return std::string_view(text).substr(startsAndLengths[2 * i], startsAndLengths[2 * i + 1]);
    }

    // Once startsAndLengths holds the numbers' places in `subject`: copies them into
    // text and points startsAndLengths there instead. The memory of the numbers before
    // is reused.
    void CopyFrom(std::string_view subject) {
        const std::size_t count = Count();
        if (count == 0) {
            text.clear();
            return;
        }
        const std::size_t first = startsAndLengths[0];
        const std::size_t last = startsAndLengths[2 * count - 2] + startsAndLengths[2 * count - 1];
        // Copying a number alone costs about as much as copying some tens of bytes in bulk.
        constexpr std::size_t kBytesPerNumberCopy = 64;
        if (last - first <= kBytesPerNumberCopy * count) {
            text.assign(subject.substr(first, last - first));
            for (std::size_t i = 0; i < count; ++i) startsAndLengths[2 * i] -= static_cast<Offset>(first);
            return;
        }
        std::size_t total = 0;
        for (std::size_t i = 0; i < count; ++i) total += startsAndLengths[2 * i + 1];
        text.resize(total);
        std::size_t at = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t length = startsAndLengths[2 * i + 1];
            std::memcpy(text.data() + at, subject.data() + startsAndLengths[2 * i], length);
            startsAndLengths[2 * i] = static_cast<Offset>(at);
            at += length;
        }
    }
};

}  // namespace morvane
