#include "extract/unique_numbers.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <utility>

namespace morvane {

namespace {

// 19 digits always fit in 64 bits; 20 may not.
constexpr std::size_t kMostDigitsAsValue = 19;
constexpr int kFirstSlotBits = 10;
// A long number's digits are kept in pieces of this size: however long it is, what it
// takes beyond its digits is a header per piece and the unused end of its last piece,
// which is given back once the number is complete.
constexpr std::size_t kPieceSize = std::size_t{64} << 10;
// A piece that outgrows this is given its full size at once instead of doubling.
constexpr std::size_t kSmallPiece = 4096;

// MurmurHash3's finalizer: every bit of the input moves about half of the output's.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
}

std::array<std::uint64_t, 3> RandomKeys() {
    std::array<std::uint64_t, 3> keys{};
    // Differs from run to run even without a source of randomness.
    std::uint64_t fallback = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                             static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&keys));
    try {
        std::random_device device;
        for (std::uint64_t& key : keys) key = (std::uint64_t{device()} << 32 | device()) ^ Mix(++fallback);
    } catch (...) {
        for (std::uint64_t& key : keys) key = Mix(fallback += 0x9E3779B97F4A7C15ull);
    }
    return keys;
}

}  // namespace

UniqueNumbers::UniqueNumbers() : keys_(RandomKeys()) {}

std::size_t UniqueNumbers::SlotOf(std::uint64_t value) const {
    return static_cast<std::size_t>(Mix(value ^ keys_[0]) >> (64 - slotBits_));
}

void UniqueNumbers::StartNumber() {
    ended_ = false;
    headSize_ = 0;
    headValue_ = 0;
    lastNewLong_ = nullptr;
}

void UniqueNumbers::Append(std::string_view digits) {
    if (digits.empty()) return;
    if (ended_) StartNumber();
    if (!long_) {
        const bool leadingZero = headSize_ == 0 && digits.front() == '0';
        if (!leadingZero && headSize_ + digits.size() <= kMostDigitsAsValue) {
            for (const char digit : digits) {
                head_[headSize_++] = digit;
                headValue_ = headValue_ * 10 + static_cast<std::uint64_t>(digit - '0');
            }
            return;
        }
        BeginLong();
    }
    AppendLong(digits);
}

bool UniqueNumbers::End() {
    if (ended_) return false;
    ended_ = true;
    if (long_) return EndLong();
    return InsertValue(headValue_);
}

bool UniqueNumbers::InsertValue(std::uint64_t value) {
    if (slots_.empty()) {
        slotBits_ = kFirstSlotBits;
        slots_.assign(std::size_t{1} << slotBits_, 0);
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = SlotOf(value);; slot = (slot + 1) & mask) {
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
        std::size_t slot = SlotOf(value);
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = value;
    }
}

// The digits taken as short so far become the first of a long number's.
void UniqueNumbers::BeginLong() {
    long_ = true;
    pieces_.clear();
    pieces_.emplace_back();
    hash_ = keys_[1];
    word_ = 0;
    wordDigits_ = 0;
    length_ = 0;
    AppendLong({head_.data(), headSize_});
}

void UniqueNumbers::AppendLong(std::string_view digits) {
    // Hashed 19 digits at a time, each group taken as its value; where the pieces
    // split the number does not matter.
    for (const char digit : digits) {
        word_ = word_ * 10 + static_cast<std::uint64_t>(digit - '0');
        if (++wordDigits_ == kMostDigitsAsValue) {
            hash_ = Mix(hash_ ^ word_) + keys_[2];
            word_ = 0;
            wordDigits_ = 0;
        }
    }
    length_ += digits.size();
    while (!digits.empty()) {
        std::string* piece = &pieces_.back();
        if (piece->size() == kPieceSize) piece = &pieces_.emplace_back();
        const std::size_t taken = std::min(digits.size(), kPieceSize - piece->size());
        if (piece->size() + taken > kSmallPiece && piece->capacity() < kPieceSize) piece->reserve(kPieceSize);
        piece->append(digits.substr(0, taken));
        digits.remove_prefix(taken);
    }
}

bool UniqueNumbers::EndLong() {
    long_ = false;
    const std::uint64_t hash = Mix(Mix(hash_ ^ word_) ^ length_ ^ keys_[2]);
    const auto [first, last] = longNumbers_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (it->second == pieces_) {
            pieces_.clear();
            return false;
        }
    }
    pieces_.back().shrink_to_fit();
    lastNewLong_ = &longNumbers_.emplace(hash, std::move(pieces_))->second;
    pieces_ = Pieces();
    return true;
}

}  // namespace morvane
