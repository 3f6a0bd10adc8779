#pragma once
// The distinct numbers seen so far, so that each number is written at its first
// occurrence only. Memory decides how large a collection can be handled, so a number
// of up to 19 digits (every QQ number and then some) is kept as its 64-bit value in
// an open-addressing table of 8-byte slots, at most three quarters full: 11 to 21
// bytes per number, up to 32 while the table doubles. Without leading zeros the
// value alone gives back the digits. Longer numbers are rare and kept as text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace morvane {

class UniqueNumbers {
public:
    // True when `digits` had not been seen; from now on it has.
    bool Insert(std::string_view digits);
    std::size_t size() const { return valueCount_ + longNumbers_.size(); }

private:
    bool InsertValue(std::uint64_t value);
    void Grow();

    std::vector<std::uint64_t> slots_;  // 0 marks a free slot; no number has the value 0
    std::size_t valueCount_ = 0;
    int slotBits_ = 0;
    std::unordered_set<std::string> longNumbers_;  // and any with a leading zero
};

}  // namespace morvane
