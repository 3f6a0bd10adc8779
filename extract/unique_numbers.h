#pragma once
// The distinct numbers seen so far, so that each number is written at its first
// occurrence only. Memory decides how large a collection can be handled, so a number
// of up to 19 digits (every QQ number and then some) is kept as its 64-bit value in
// an open-addressing table of 8-byte slots, at most three quarters full: 11 to 21
// bytes per number, up to 32 while the table doubles. Without leading zeros the
// value alone gives back the digits. Longer numbers are rare and kept as text, in
// pieces of bounded size, so that one of any length takes its digits and little more.
//
// Both hashes are keyed with a seed drawn at random for each list: numbers chosen to
// fall on one slot of an unkeyed hash would turn every insertion into a walk over all
// the numbers before it.
//
// A number may arrive in pieces (a digit run of a huge input is written out as it is
// read): Append them, then End it. A long one is hashed as its pieces come, and only
// its digits are kept while it is read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace morvane {

class UniqueNumbers {
public:
    UniqueNumbers();

    // The next digits of the number being read.
    void Append(std::string_view digits);
    // Ends the number appended since the last End: true when it had not been seen
    // (from now on it has). An empty number is none and gives false.
    bool End();
    bool Insert(std::string_view digits) {
        Append(digits);
        return End();
    }

    // The digits of the number the last End found new, piece by piece, in order; valid
    // until the next Append.
    template <typename Visit>
    void VisitLastNew(Visit&& visit) const {
        if (!lastNewLong_) {
            visit(std::string_view(head_.data(), headSize_));
            return;
        }
        for (const std::string& piece : *lastNewLong_) visit(std::string_view(piece));
    }

    std::size_t size() const { return valueCount_ + longNumbers_.size(); }

private:
    using Pieces = std::vector<std::string>;

    bool InsertValue(std::uint64_t value);
    void Grow();
    std::size_t SlotOf(std::uint64_t value) const;
    void StartNumber();
    void BeginLong();
    void AppendLong(std::string_view digits);
    bool EndLong();

    std::array<std::uint64_t, 3> keys_{};  // the seed: the values' hash, the long numbers' hash

    std::vector<std::uint64_t> slots_;  // 0 marks a free slot; no number has the value 0
    std::size_t valueCount_ = 0;
    int slotBits_ = 0;

    // Long numbers (and any with a leading zero) by the hash of their digits.
    std::unordered_multimap<std::uint64_t, Pieces> longNumbers_;

    // The number being read: its first digits and their value while it may still be
    // short, its pieces and running hash once it is long.
    std::array<char, 19> head_{};
    std::size_t headSize_ = 0;
    std::uint64_t headValue_ = 0;
    bool long_ = false;
    Pieces pieces_;
    std::uint64_t hash_ = 0;
    std::uint64_t word_ = 0;  // the digits since the last 19 were hashed, as a value
    std::size_t wordDigits_ = 0;
    std::uint64_t length_ = 0;

    bool ended_ = true;  // the next Append starts a number
    const Pieces* lastNewLong_ = nullptr;
};

}  // namespace morvane
