#include "extract/unique_numbers.h"

namespace morvane {

namespace {

// 19 digits always fit in 64 bits; 20 may not.
constexpr std::size_t kMostDigitsAsValue = 19;
constexpr int kFirstSlotBits = 10;

// Fibonacci hashing: consecutive numbers, common in member lists, land far apart.
std::size_t SlotOf(std::uint64_t value, int slotBits) {
    return static_cast<std::size_t>((value * 0x9E3779B97F4A7C15ull) >> (64 - slotBits));
}

}  // namespace

bool UniqueNumbers::Insert(std::string_view digits) {
    if (digits.empty() || digits.size() > kMostDigitsAsValue || digits.front() == '0') {
        return longNumbers_.emplace(digits).second;
    }
    std::uint64_t value = 0;
    for (const char digit : digits) value = value * 10 + static_cast<std::uint64_t>(digit - '0');
    return InsertValue(value);
}

bool UniqueNumbers::InsertValue(std::uint64_t value) {
    if (slots_.empty()) {
        slotBits_ = kFirstSlotBits;
        slots_.assign(std::size_t{1} << slotBits_, 0);
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = SlotOf(value, slotBits_);; slot = (slot + 1) & mask) {
        if (slots_[slot] == value) return false;
        if (slots_[slot] == 0) {
            slots_[slot] = value;
            if (++valueCount_ > slots_.size() / 4 * 3) Grow();
            return true;
        }
    }
}

void UniqueNumbers::Grow() {
    std::vector<std::uint64_t> old(std::size_t{1} << (slotBits_ + 1), 0);
    old.swap(slots_);
    ++slotBits_;
    const std::size_t mask = slots_.size() - 1;
    for (const std::uint64_t value : old) {
        if (value == 0) continue;
        std::size_t slot = SlotOf(value, slotBits_);
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = value;
    }
}

}  // namespace morvane
